// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/MainWindow.h"
#include "ui/support/ToQString.h"

#include "document/WorkingImage.h"
#include "res/Strings.h"
#include "ui/app/AppContext.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/app/ToolBarIcons.h"
#include "ui/edit/EditCommands.h"
#include "ui/edit/EditorView.h"
#include "ui/edit/FrameCommands.h"
#include "ui/edit/PictureDocument.h"
#include "ui/edit/ZoomBar.h"
#include "ui/help/ContextHelpMode.h"
#include "ui/help/HelpLauncher.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/RecentFolderBox.h"
#include "view/MenuText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace vekss {

namespace {

// The status prompt a command shows while it can be used.
constexpr const char* kPromptProperty = "vekssPrompt";

constexpr int kCoordinatePaneWidth = 240;

QLabel* makePane(const QString& name, const QString& content, int width) {
    auto* pane = new QLabel(content);
    pane->setObjectName(name);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (width > 0) {
        pane->setFixedWidth(width);
    }
    return pane;
}

} // namespace

MainWindow::MainWindow(AppContext& context, CommandTarget* application)
    : context_(context), application_(application) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(loadText(StringId::NewRanchWindowTitle));
    resize(640, 480);
    setAcceptDrops(true);

    updateTimer_ = new QTimer(this);
    updateTimer_->setSingleShot(true);
    updateTimer_->setInterval(0);
    connect(updateTimer_, &QTimer::timeout, this, &MainWindow::updateCommandStates);

    createActions();
    view_ = new EditorView(context_, this);
    setCentralWidget(view_);
    editCommands_ = std::make_unique<EditCommands>(context_, *view_);
    frameCommands_ = std::make_unique<FrameCommands>(context_, *view_);
    document_ = new PictureDocument(context_, *view_, this);
    createMenus();
    createToolBar();
    createZoomBar();
    createStatusBar();
    setSpaceIndicator(false);
    connectParts();
    bindCommands();
    barsShown_ = kBarsShown;

    // After user input the command states are brought up to date once, when idle.
    qApp->installEventFilter(this);
    updateCommandStates();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::connectParts() {
    // The zoom: the bar sets the view's, and shows what the view's commands chose.
    connect(zoomBar_, &ZoomBar::zoomChosen, view_, &EditorView::setZoomPercent);
    connect(view_, &EditorView::zoomChanged, zoomBar_, &ZoomBar::selectZoom);
    // Button 7 offers what frame mode is not.
    connect(view_, &EditorView::frameModeChanged, this,
            [this](bool on) { setFrameModeButton(!on); });
    connect(view_, &EditorView::coordinateTextChanged, this, &MainWindow::setCoordinateText);
    connect(view_, &EditorView::spaceIndicatorChanged, this, &MainWindow::setSpaceIndicator);
    connect(view_, &EditorView::commandsStale, this, &MainWindow::scheduleCommandUpdate);
    connect(view_, &EditorView::commandStatesWanted, this, &MainWindow::updateCommandStates);
    connect(view_, &EditorView::commandRequested, this, &MainWindow::runCommand);
    connect(view_, &EditorView::frameChosen, this,
            [this](int position) { frameCommands_->chooseFrame(position); });
    connect(view_, &EditorView::pictureDragRequested, this,
            [this] { document_->dragPicture(view_); });
    view_->setCommandActions(actions_);
    connect(document_, &PictureDocument::walkChanged, this, &MainWindow::scheduleCommandUpdate);
    connect(document_, &PictureDocument::opened, this, [this] {
        view_->onDocumentUpdate();
        updateCommandStates();
    });
}

void MainWindow::createActions() {
    for (const CommandInfo& info : commandTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(commandNumber(info.id)));
        action->setText(toQString(menuLabel(info.menuText)));
        action->setShortcuts(info.shortcuts);
        action->setCheckable(info.checkable);
        const CommandPrompt prompt = splitPrompt(loadString(info.id));
        action->setStatusTip(toQString(prompt.statusText));
        action->setProperty(kPromptProperty, action->statusTip());
        action->setToolTip(
            toQString(prompt.toolTip.empty() ? menuLabel(info.menuText) : prompt.toolTip));
        if (info.toolBarImage >= 0) {
            action->setIcon(toolBarIcon(info.toolBarImage));
        }
        const CommandId id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        // Keys work whether or not a menu or the tool bar holds the command.
        addAction(action);
        actions_.insert(id, action);
    }
    // 目次 chosen from the menu shows the contents, while its key F1 asks for the topic of
    // whatever has the focus: the key becomes a shortcut of its own, still shown beside the
    // item.
    QAction* help = actions_.value(CommandId::Help);
    const QList<QKeySequence> helpKeys = help->shortcuts();
    if (!helpKeys.isEmpty()) {
        help->setShortcuts({});
        const QString label = help->text();
        help->setText(label + QLatin1Char('\t') +
                      helpKeys.constFirst().toString(QKeySequence::NativeText));
        help->setIconText(label);
        for (const QKeySequence& key : helpKeys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, &MainWindow::showFocusHelp);
        }
    }
    // The zoom items and the fit to the window are one choice and show as such.
    auto* zoomGroup = new QActionGroup(this);
    zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < kZoomCommands; ++i) {
        zoomGroup->addAction(actions_.value(nthCommand(CommandId::Zoom25, i)));
    }
    zoomGroup->addAction(actions_.value(CommandId::ZoomFit));
    // The selection shapes too are one choice.
    auto* shapeGroup = new QActionGroup(this);
    for (int i = 0; i <= kRatioCommands; ++i) {
        shapeGroup->addAction(actions_.value(nthCommand(CommandId::RatioFree, i)));
    }
}

void MainWindow::createMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : mainMenuLayout()) {
        const QString path = QString::fromUtf8(row.path);
        QMenu* menu = menus.value(path);
        if (menu == nullptr) {
            QString prefix;
            QMenu* parent = nullptr;
            for (const QString& part : path.split(QLatin1Char('/'))) {
                prefix = prefix.isEmpty() ? part : prefix + QLatin1Char('/') + part;
                QMenu* existing = menus.value(prefix);
                if (existing == nullptr) {
                    existing = parent != nullptr ? parent->addMenu(part) : menuBar()->addMenu(part);
                    connect(existing, &QMenu::aboutToShow, this, &MainWindow::updateCommandStates);
                    menus.insert(prefix, existing);
                }
                parent = existing;
            }
            menu = parent;
        }
        if (row.id == CommandId::None) {
            menu->addSeparator();
        } else {
            menu->addAction(actions_.value(row.id));
        }
    }
    recentMenu_ = menus.value(toQString(recentFoldersMenuPath()));
    if (recentMenu_ != nullptr) {
        connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentFolders);
    }
}

void MainWindow::fillRecentFolders() {
    for (QAction* action : std::as_const(recentActions_)) {
        recentMenu_->removeAction(action);
        action->deleteLater();
    }
    recentActions_.clear();
    QAction* first = recentMenu_->actions().value(0);
    const RecentFolders folders = AppSettings::readRecentFolders();
    int number = 0;
    for (const std::string& folder : folders.folders()) {
        const QString name = toQString(folder);
        QString label = name;
        // "&" in a folder's name is no mnemonic.
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (!RecentFolders::exists(folder)) {
            label += RecentFolderBox::missingMark();
        }
        ++number;
        label = (number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("1&0 ")) + label;
        auto* action = new QAction(label, recentMenu_);
        action->setStatusTip(name);
        connect(action, &QAction::triggered, this,
                [this, name] { Q_EMIT recentFolderChosen(name); });
        recentMenu_->insertAction(first, action);
        recentActions_ << action;
    }
    if (!recentActions_.isEmpty()) {
        recentActions_ << recentMenu_->insertSeparator(first);
    }
}

void MainWindow::createToolBar() {
    toolBar_ = new QToolBar(loadText(StringId::ToolBarName), this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setMovable(false);
    for (const CommandId id : toolBarLayout()) {
        if (id == CommandId::None) {
            toolBar_->addSeparator();
        } else {
            QAction* action = actions_.value(id);
            toolBar_->addAction(action);
            nameToolBarButton(action);
            // A name that says what the button does now, also after its command changed.
            connect(action, &QAction::changed, this, [this, action] { nameToolBarButton(action); });
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void MainWindow::nameToolBarButton(QAction* action) {
    // Read out by its tool tip, also where the command has no menu text; the status prompt
    // tells more.
    QWidget* button = toolBar_->widgetForAction(action);
    if (button == nullptr) {
        return;
    }
    // Asked after every change of the action, enabling too: only a new text is announced.
    if (button->accessibleName() != action->toolTip()) {
        button->setAccessibleName(action->toolTip());
    }
    if (button->accessibleDescription() != action->statusTip()) {
        button->setAccessibleDescription(action->statusTip());
    }
}

void MainWindow::createZoomBar() {
    zoomBarHost_ = new QToolBar(loadText(StringId::ZoomBarName), this);
    zoomBarHost_->setObjectName(QStringLiteral("zoomBarHost"));
    zoomBarHost_->setMovable(false);
    zoomBar_ = new ZoomBar(zoomBarHost_);
    zoomBarHost_->addWidget(zoomBar_);
    addToolBar(Qt::TopToolBarArea, zoomBarHost_);
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    idlePane_ = new QLabel(loadText(StringId::IdlePrompt));
    idlePane_->setObjectName(QStringLiteral("pane0"));
    // The message pane gives way when the window is narrow instead of pushing the other
    // panes over each other.
    idlePane_->setMinimumWidth(0);
    idlePane_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(idlePane_, 1);
    coordinatePane_ = makePane(QStringLiteral("pane158"), loadText(StringId::SecretIndicator), 0);
    coordinatePane_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // 240 pixels, widened while a text needs more (a selection's corners), so that neither
    // those corners nor the idle prompt beside it are cut off at the default size.
    coordinatePane_->setFixedWidth(kCoordinatePaneWidth);
    bar->addPermanentWidget(coordinatePane_);
    const int spaceWidth =
        coordinatePane_->fontMetrics().horizontalAdvance(loadText(StringId::SpaceIndicator)) + 12;
    spacePane_ = makePane(QStringLiteral("pane163"), QString(), spaceWidth);
    bar->addPermanentWidget(spacePane_);
    // The lock indicators exist for whoever looks them up, but stay hidden: the window system
    // does not tell us the lock states, and their empty boxes would take the room the
    // message pane needs to show its prompt whole at the default size.
    const std::pair<int, const char*> locks[] = {{59137, "CAP"}, {59138, "NUM"}, {59139, "SCRL"}};
    for (const auto& [id, label] : locks) {
        const int width =
            coordinatePane_->fontMetrics().horizontalAdvance(QString::fromLatin1(label)) + 12;
        QLabel* pane = makePane(QStringLiteral("pane%1").arg(id), QString(), width);
        bar->addPermanentWidget(pane);
        pane->hide();
    }
    // A command's prompt takes the whole bar while it shows, so that no prompt is cut at the
    // default width; the panes come back with the bar's own text.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        coordinatePane_->setVisible(message.isEmpty());
        spacePane_->setVisible(message.isEmpty());
    });
    // The fixed panes always fit: the window does not get narrower than they are.
    setMinimumWidth(kCoordinatePaneWidth + spacePane_->width() + 120);
}

void MainWindow::bindCommands() {
    bindCommand(
        CommandId::ToolBar, [this] { toggleBars(); },
        [this] {
            return CommandState{true, barsShown_ != 0};
        });
    bindCommand(
        CommandId::StatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
        [this] {
            return CommandState{true, !statusBar()->isHidden()};
        });
    bindCommand(CommandId::Close, [this] { close(); });
    bindCommand(CommandId::Help, [] { HelpLauncher::openContents(); });
    contextHelp_ = new ContextHelpMode(this);
    bindCommand(CommandId::ContextHelp, [this] { contextHelp_->enter(); });
}

void MainWindow::toggleBars() {
    barsShown_ = barsShown_ == kBarsShown ? 0 : kBarsShown;
    toolBar_->setVisible(barsShown_ != 0);
    zoomBarHost_->setVisible(barsShown_ != 0);
}

void MainWindow::showFocusHelp() {
    // The topic of the window that has the focus, the whole page otherwise.
    HelpLauncher::openHelp(helpContextOf(QApplication::focusWidget()));
}

void MainWindow::setCoordinateText(const QString& text) {
    const int needed = coordinatePane_->fontMetrics().horizontalAdvance(text) + 12;
    const int width = std::max(kCoordinatePaneWidth, needed);
    if (width != coordinatePane_->width()) {
        coordinatePane_->setFixedWidth(width);
    }
    coordinatePane_->setText(text);
    coordinatePane_->repaint();
}

void MainWindow::setFrameModeButton(bool offerUse) {
    QAction* use = actions_.value(CommandId::FrameOn);
    QAction* leave = actions_.value(CommandId::FrameOff);
    QAction* shown = offerUse ? leave : use;
    QAction* wanted = offerUse ? use : leave;
    if (!toolBar_->actions().contains(shown)) {
        return;
    }
    toolBar_->insertAction(shown, wanted);
    toolBar_->removeAction(shown);
    nameToolBarButton(wanted);
}

void MainWindow::setSpaceIndicator(bool on) {
    spacePane_->setText(on ? loadText(StringId::SpaceIndicator) : QString());
}

std::array<const CommandTarget*, 6> MainWindow::targets() const {
    return {view_, editCommands_.get(), frameCommands_.get(), document_, this, application_};
}

bool MainWindow::routeState(CommandId id, CommandState& state) const {
    for (const CommandTarget* target : targets()) {
        if (target != nullptr && target->commandState(id, state)) {
            return true;
        }
    }
    return false;
}

void MainWindow::runCommand(CommandId id) {
    CommandState state;
    // A command that is disabled right now (its key pressed between updates) does nothing.
    if (!routeState(id, state) || !state.enabled) {
        updateCommandStates();
        return;
    }
    for (const CommandTarget* target : targets()) {
        if (target != nullptr && target->runCommand(id)) {
            break;
        }
    }
    updateCommandStates();
}

void MainWindow::updateCommandStates() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        CommandState state;
        // Commands no window handles yet stay visible and disabled.
        routeState(it.key(), state);
        it.value()->setEnabled(state.enabled);
        // A command that cannot work says why where its prompt would be.
        const QString prompt = state.enabled || state.reason.isEmpty()
                                   ? it.value()->property(kPromptProperty).toString()
                                   : state.reason;
        if (it.value()->statusTip() != prompt) {
            it.value()->setStatusTip(prompt);
        }
        if (it.value()->isCheckable()) {
            it.value()->setChecked(state.checked);
        }
    }
    showEditSteps();
    // Without a picture there is nothing to zoom: the bar waits, showing the zoom in force.
    zoomBar_->setEnabled(context_.hasCapture());
}

void MainWindow::showEditSteps() {
    const WorkingImage* working = context_.workingImage();
    for (const CommandId id : {CommandId::Undo, CommandId::Redo}) {
        QAction* action = actions_.value(id);
        const CommandInfo* info = commandInfo(id);
        if (action == nullptr || info == nullptr) {
            continue;
        }
        EditStep step;
        if (working != nullptr && action->isEnabled()) {
            step = id == CommandId::Undo ? working->undoStep() : working->redoStep();
        }
        const CommandPrompt prompt = splitPrompt(loadString(id));
        const QString text = toQString(withEditStep(menuLabel(info->menuText), step));
        const QString tip = toQString(withEditStep(prompt.toolTip, step));
        // Only a new text changes the action: the tool-bar button's name follows it.
        if (action->text() != text) {
            action->setText(text);
        }
        if (action->toolTip() != tip) {
            action->setToolTip(tip);
        }
    }
}

void MainWindow::scheduleCommandUpdate() {
    updateTimer_->start();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        scheduleCommandUpdate();
        break;
    case QEvent::ShortcutOverride:
        // A key is about to be matched against the commands' keys. Input handed over in one
        // go (a release and a key press together) reaches here before the idle update: bring
        // the states up to date first, or a command the mouse just enabled misses its key.
        if (updateTimer_->isActive()) {
            updateTimer_->stop();
            updateCommandStates();
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        Q_EMIT firstPainted();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    Q_EMIT fileDropped(urls.constFirst().toLocalFile());
}

} // namespace vekss
