// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"
#include "OutputPicture.h"
#include "PictureSource.h"

#include "browser/CaptureComposer.h"

#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "document/PictureExport.h"
#include "profile/ProfileSheet.h"
#include "profile/RanchPayload.h"

#include <thread>

namespace vekss::cli {

namespace {

// Registers a subcommand that turns one photo's ranch data into a profile sheet and writes it to a
// picture file. Parsing fills one shared options object, and the callback hands it to
// writeProfile, whose result becomes the exit code. There a second thread loads the design's
// artwork while the photo is located, read again and parsed, and the chosen options are laid over
// the parsed ranch. The two paths meet at a join, which has to come before the artwork, its report
// or the failure flag is used.
struct ProfileOptions {
    std::string path;
    int line = 0;
    std::string output;
    int design = 0;
    int category = 0;
    bool nickname = false;
    std::vector<std::string> select;
    std::string background = "white";
};

// Ticks the named kinds as the saved custom selection; false with the unknown name.
bool selectKinds(RanchData& ranch, const std::vector<std::string>& names, std::string& unknown) {
    for (const std::string& name : names) {
        bool found = false;
        // A name counts once: the search ends at the first category that holds it, so the same
        // name in a later category is not ticked.
        for (int category = 0; category < kCatalogueCategories && !found; ++category) {
            const auto table = kindCatalogue(category);
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (table[i].name == name) {
                    ranch.setLiveSelected(category, static_cast<int>(i), true);
                    found = true;
                    break;
                }
            }
        }
        // Leaves before the commit, so names ticked earlier in the list stay in the live selection
        // without becoming the saved one.
        if (!found) {
            unknown = name;
            return false;
        }
    }
    // Also runs when no names were given; the loop is then skipped and the live selection is
    // committed as it stands.
    ranch.commitLiveSelection();
    return true;
}

int writeProfile(const ProfileOptions& o, std::optional<int> line) {
    if (!acceptOutputName(o.output)) {
        return kUsage;
    }
    // The design's artwork is read on a second thread while the photo is found and read; the
    // thread is joined on every way out.
    const char* designArchive = kDesignArchiveNames[o.design == 1 ? 1 : 0];
    // Nothing may leave the thread: a failure (no memory) is kept and reported after the join.
    bool readFailed = false;
    // noexcept matters here: an exception leaving a thread's function ends the program, so the
    // body catches everything itself.
    const auto readDesign = [designArchive, &readFailed](ProfileDesignArt& art,
                                                         ArchiveReport& report) noexcept {
        try {
            ResourceArchive archive;
            archive.open(designArchive);
            report = checkArchive(designArchive, archive);
            art = ProfileDesignArt::fromArchive(archive);
        } catch (...) {
            // Drops whatever artwork was there, so a failed read leaves an empty object next to
            // the flag.
            art = ProfileDesignArt();
            readFailed = true;
        }
    };
    ProfileDesignArt ahead;
    ArchiveReport designReport;
    // Declared after the objects the thread writes to, so on an early return it is destroyed
    // first, and its destructor joins before they go away.
    std::jthread reader;
    try {
        // Starting a thread can itself throw; the handler then does the same read on this thread
        // and reader stays unjoinable.
        reader = std::jthread([&] { readDesign(ahead, designReport); });
    } catch (...) {
        readDesign(ahead, designReport); // no second thread: read it here
    }
    PictureSource source;
    if (const Failure failure = findPicture(o.path, line, source); !failure.ok()) {
        printError(failure.detail);
        return exitCodeOf(failure);
    }
    const CaptureListEntry* entry =
        source.line.chosen >= 0 ? &source.entries[static_cast<std::size_t>(source.line.chosen)]
                                : nullptr;
    // The null test comes first because the other two look into the entry. Data is valid when its
    // length lies between 0 and the slot's capacity.
    if (entry == nullptr || entry->record.kind != CaptureKind::Photo ||
        !entry->record.data.isValid()) {
        printError(o.path + ": the picture is not a photo with ranch data");
        return kFailed;
    }
    // The payload points into the record: keep the whole record for as long as it is read.
    CaptureRecord record;
    if (!chosenRecord(source, record)) {
        printError(entry->path + ": the capture cannot be read again");
        return kFailed;
    }
    const RanchPayload payload = RanchPayload::fromRecord(record);
    RanchData ranch;
    ranch.parse(payload.bytes(), payload.length());
    ranch.setDesign(o.design);
    ranch.setCategory(o.category);
    ranch.setUseName(!o.nickname);
    std::string unknown;
    if (!selectKinds(ranch, o.select, unknown)) {
        printError("--select: no kind is called " + unknown);
        return kUsage;
    }
    ResourceArchive common;
    common.open(kCommonArchiveName);
    // Not joinable when the artwork was read on this thread. After this point readFailed,
    // designReport and ahead have no other user, so they can be read without a lock.
    if (reader.joinable()) {
        reader.join();
    }
    if (readFailed) {
        printError(std::string(designArchive) + ": no memory to read the design's artwork");
        return kFailed;
    }
    // Problems with either archive are only warnings; whether the sheet can still be made is left
    // to build.
    for (const ArchiveReport& report : {checkArchive(kCommonArchiveName, common), designReport}) {
        if (report.state != ArchiveState::Ok) {
            printWarning(archiveProblemText(report));
        }
    }
    ProfileSheet sheet;
    // Moves the artwork out of ahead, so this must follow the join and ahead must not be used
    // afterwards.
    sheet.provideDesignArt(o.design, std::move(ahead));
    if (!sheet.build(common.isOpen() ? &common : nullptr, &ranch)) {
        printError("the profile artwork is missing: " + sheet.missingArtwork());
        return kFailed;
    }
    // Anything but "black" means white; the option's check admits just these two words.
    const std::uint32_t background = o.background == "black" ? 0x00000000u : 0x00FFFFFFu;
    if (exportFormatOf(o.output) != ExportFormat::Png) {
        // JPEG and BMP have no transparency: the sheet is written on its background.
        DibCanvas flat;
        if (!sheet.flattenedPicture(background, flat)) {
            printError("no memory for the profile sheet");
            return kFailed;
        }
        return exitCodeOf(writeOutputPicture(o.output, flat));
    }
    const Failure failure = sheet.writePicture(o.output, background);
    if (!failure.ok()) {
        printWriteFailure(o.output, failure);
    }
    return exitCodeOf(failure);
}

} // namespace

void addProfileCommand(CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("profile", "Write the profile sheet of a photo's ranch");
    // Shared ownership keeps the options alive: the parser writes into these fields and the
    // callback reads them after this function has returned. exitCode is held by reference and must
    // outlive the parse as well.
    auto o = std::make_shared<ProfileOptions>();
    command->add_option("PATH", o->path, "folder of captures, or one capture file")->required();
    auto* lineOption = command->add_option("--line", o->line, "list line of the folder, 0-based");
    command
        ->add_option("-o,--output", o->output,
                     "file to write: .png (background transparent), .jpg or .bmp")
        ->required();
    command->add_option("--design", o->design, "0 cloth, 1 blackboard")->check(CLI::Range(0, 1));
    command->add_option("--category", o->category, "0 animals, 1 dogs, 2 crops, 3 custom")
        ->check(CLI::Range(0, 3));
    command->add_flag("--nickname", o->nickname, "show the nickname instead of the name");
    command->add_option("--select", o->select, "kinds of the custom selection")->delimiter(',');
    command->add_option("--background", o->background, "white or black")
        ->check(CLI::IsMember({"white", "black"}));
    command->callback([o, lineOption, &exitCode] {
        exitCode =
            writeProfile(*o, lineOption->count() > 0 ? std::optional<int>(o->line) : std::nullopt);
    });
}

} // namespace vekss::cli
