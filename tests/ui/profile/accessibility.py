#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the profile dialogs over the AT-SPI bus, as a screen reader does, and checks that
every control a user can reach has a name and that the kinds list reports its check boxes.

Run by accessibility.sh inside a private X server and session bus."""
import subprocess
import sys
import time

import pyatspi

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_CHECK_BOX,
}

LIST_ROLES = {pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE}


def find_window(title, timeout=60.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    return None


def labelled_by(node):
    """The label a control is tied to (Qt names a combo box by its text and its label)."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return ""


def controls(node, found, depth=0):
    if node is None or depth > 12:
        return
    role = node.getRole()
    if role in CONTROL_ROLES and node.getState().contains(pyatspi.STATE_SHOWING):
        found.append(node)
    if role in LIST_ROLES or role == pyatspi.ROLE_COMBO_BOX:
        return  # rows and items are checked apart
    for child in node:
        controls(child, found, depth + 1)


def find_named(found, name):
    for node in found:
        if node.name == name:
            return node
    return None


def toggle_radios(found):
    """Chooses radio buttons through their toggle action, as a screen reader does, and checks
    that the dialog follows: "設定" is offered exactly while "カスタム設定" is chosen."""
    failures = []
    settings = next((node for node in found if node.getRole() == pyatspi.ROLE_PUSH_BUTTON
                     and node.name.endswith("設定")), None)
    if settings is None:
        return ["the custom settings button is missing"]
    for radio_name, settings_enabled in (("カスタム設定 (カテゴリ)", True), ("犬 (カテゴリ)", False),
                                         ("ニックネーム (なまえ)", False)):
        radio = find_named(found, radio_name)
        if radio is None:
            failures.append(f"no radio button is called {radio_name!r}")
            continue
        action = radio.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Toggle" not in names:
            failures.append(f"{radio_name} offers no toggle action ({names})")
            continue
        action.doAction(names.index("Toggle"))
        end = time.time() + 10
        while time.time() < end:
            checked = radio.getState().contains(pyatspi.STATE_CHECKED)
            enabled = settings.getState().contains(pyatspi.STATE_SENSITIVE)
            if checked and enabled == settings_enabled:
                break
            time.sleep(0.1)
        else:
            failures.append(f"after toggling {radio_name}: checked {checked}, "
                            f"設定 enabled {enabled} (wanted {settings_enabled})")
    return failures


def check(program, argument, title, expected):
    process = subprocess.Popen([program] + ([argument] if argument else []))
    failures = []
    try:
        window = find_window(title)
        if window is None:
            return [f"{title}: the window is not on the accessibility bus"]
        found = []
        controls(window, found)
        names = [node.name for node in found] + [labelled_by(node) for node in found]
        for node in found:
            if not node.name and not labelled_by(node):
                failures.append(f"{title}: a {node.getRoleName()} has no name")
        for name in expected:
            if name not in names:
                failures.append(f"{title}: no control is called {name!r}")
        if argument is None:
            failures += toggle_radios(found)
        if argument == "custom":
            tables = [n for n in found if n.getRole() in LIST_ROLES]
            if not tables:
                failures.append("the kinds list is missing")
            else:
                table = tables[0].queryTable()
                ticked, plain = table.getAccessibleAt(0, 0), table.getAccessibleAt(1, 0)
                if ticked is None or not ticked.name or plain is None or not plain.name:
                    failures.append("the rows' boxes have no names")
                elif not ticked.getState().contains(pyatspi.STATE_CHECKED):
                    failures.append(f"the ticked box of {ticked.name} is not reported as checked")
                elif plain.getState().contains(pyatspi.STATE_CHECKED):
                    failures.append(f"the box of {plain.name} is reported as checked")
    finally:
        process.terminate()
        process.wait(timeout=10)
    return failures


def main():
    program = sys.argv[1]
    failures = check(program, None, "プロフィール出力",
                     ["出力先", "デザイン", "名前 (なまえ)", "カスタム設定 (カテゴリ)",
                      "黒 (背景色の指定)", "出力", "キャンセル"])
    failures += check(program, "custom", "カスタム設定",
                      ["アイテム選択数", "アイテム一覧", "全選択", "選択解除", "OK"])
    for failure in failures:
        print("FAIL:", failure)
    print("accessibility:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
