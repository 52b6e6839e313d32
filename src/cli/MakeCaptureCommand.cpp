// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"

#include "capwriter/SampleCaptures.h"
#include "core/CaptureRecord.h"
#include "png/PngImage.h"

#include <iostream>
#include <sstream>

namespace vekss::cli {

namespace {

using testing::RanchInfo;
using testing::StreamChunk;

// Writes synthetic captures: either a whole sample folder or one file built from the options. The
// initial values here are the defaults of the command line, since the parse overwrites only what
// was given. For a single file makeOne fills the ranch data, picks the chunks that the kind calls
// for, paints a scene, puts the chunk stream into the picture and writes it out. An empty list or
// a width of 0 means not given, and makeOne puts the real default in its place.
struct MakeOptions {
    std::string samples;
    std::string output;
    // Any text gets through the parse; makeOne refuses an unknown kind.
    std::string kind = "photo";
    std::string name;
    std::vector<int> pictureSize;
    std::vector<int> blocks;
    std::string title = "サアマハヤ";
    std::string player = "ハナコ";
    std::string nickname = "ハナ";
    // Year and day count from 1 and the month from 0. makeOne takes 1 off the year and the day, so
    // the default 1, 0, 1 is stored as 0, 0, 0.
    std::vector<int> gameDate{1, 0, 1};
    std::vector<int> shotDate{9, 1, 1};
    int badge = 0;
    bool badgeFlag = false;
    int layout = 0;
    std::vector<std::string> items;
    // 0 lets the kind decide: 128 for a tile, 480 for the others.
    int width = 0;
    int height = 272;
    unsigned seed = 1;
    bool noEnd = false;
};

// "12:3" gives code 12 and mark 3; "12" leaves markIndex as the item was created. False comes back
// at the first text that cannot be read, and the items before it stay in the list.
bool parseItems(const std::vector<std::string>& texts, std::vector<testing::RanchItem>& items) {
    for (const std::string& text : texts) {
        testing::RanchItem item;
        const std::size_t colon = text.find(':');
        // stoi throws when there is no number, as after the colon of "12:", and when the value
        // does not fit an int. Both end as a plain false, so no exception leaves this function.
        try {
            item.code = static_cast<std::int16_t>(std::stoi(text.substr(0, colon)));
            if (colon != std::string::npos) {
                item.markIndex = static_cast<std::uint8_t>(std::stoi(text.substr(colon + 1)));
            }
        } catch (...) {
            return false;
        }
        items.push_back(item);
    }
    return true;
}

// Bad items and an unknown kind return kUsage; a picture that cannot be made, filled or written
// returns kFailed. The file is written last, so an earlier failure leaves the output path
// untouched.
int makeOne(const MakeOptions& o) {
    RanchInfo ranch;
    ranch.name = o.player;
    ranch.nickname = o.nickname;
    ranch.gameYear = static_cast<std::uint16_t>(o.gameDate[0] - 1);
    ranch.month = static_cast<std::uint8_t>(o.gameDate[1]);
    ranch.gameDay = static_cast<std::uint8_t>(o.gameDate[2] - 1);
    ranch.shotYear = static_cast<std::uint8_t>(o.shotDate[0]);
    ranch.shotMonth = static_cast<std::uint8_t>(o.shotDate[1]);
    ranch.shotDay = static_cast<std::uint8_t>(o.shotDate[2]);
    ranch.badgeValue = static_cast<std::uint16_t>(o.badge);
    // The layout takes the low four bits and the badge flag the bit above them: layout 3 with the
    // flag gives 0x13. The mask keeps a larger layout out of the flag bit, so 18 is stored as 2.
    ranch.flags = static_cast<std::uint8_t>((o.badgeFlag ? 0x10 : 0) | (o.layout & 0x0F));
    if (!parseItems(o.items, ranch.items)) {
        printError("--items takes CODE[:MARK],...");
        return kUsage;
    }
    const int pw = o.pictureSize.empty() ? 480 : o.pictureSize[0];
    const int ph = o.pictureSize.empty() ? 272 : o.pictureSize[1];
    const int across = o.blocks.empty() ? 1 : o.blocks[0];
    const int down = o.blocks.empty() ? 1 : o.blocks[1];

    std::vector<StreamChunk> chunks;
    int width = o.width;
    if (o.kind == "photo") {
        chunks = testing::photoChunks(o.name.empty() ? "Photo(1/1)" : o.name, pw, ph, across, down,
                                      ranch);
    } else if (o.kind == "title") {
        chunks = testing::titleChunks(o.title);
    } else if (o.kind == "tile") {
        // A tile has no name and no ranch data, just its size and block layout between the Magic
        // and End chunks.
        chunks = {StreamChunk::of(CaptureTag::Magic),
                  StreamChunk::ofInts(CaptureTag::PictureSize, pw, ph),
                  StreamChunk::ofInts(CaptureTag::BlockLayout, across, down),
                  StreamChunk::of(CaptureTag::End)};
        width = width == 0 ? 128 : width;
    } else if (o.kind != "plain") {
        printError("--kind is photo, title, tile or plain");
        return kUsage;
    }
    // Drops whatever chunk is last, so the lists must end with the end chunk. A plain picture has
    // no chunks, and pop_back on an empty vector is undefined.
    if (o.noEnd && !chunks.empty()) {
        chunks.pop_back();
    }
    // Comes after the choice of kind, so that the 128 of a tile is not replaced.
    width = width == 0 ? 480 : width;
    PngImage image;
    if (!image.create(PixelFormat::Rgb, width, o.height, 8)) {
        printError("cannot make a picture of " + std::to_string(width) + " x " +
                   std::to_string(o.height));
        return kFailed;
    }
    // The scene covers the whole picture, so it has to be painted before the stream is put into
    // the same image.
    testing::paintScene(image, 0, 0, width, o.height, o.seed);
    if (!chunks.empty() && !testing::writeCaptureStream(image, chunks)) {
        printError("the stream does not fit a picture of this size");
        return kFailed;
    }
    if (!testing::writePicture(o.output, image)) {
        printError(o.output + ": cannot be written");
        return kFailed;
    }
    return kDone;
}

} // namespace

void addMakeCaptureCommand(CLI::App& app, int& exitCode) {
    auto* command =
        app.add_subcommand("make-capture", "Write synthetic capture files for tests and samples");
    auto o = std::make_shared<MakeOptions>();
    command->add_option("--samples", o->samples, "write the sample folder DIR");
    command->add_option("-o,--output", o->output, "capture file to write");
    command->add_option("--kind", o->kind, "photo, title, tile or plain");
    command->add_option("--name", o->name, "name chunk text, e.g. Ranch(2/4)");
    // The delimiter splits "480,272" into two values, and expected(2) refuses any other number of
    // them. makeOne relies on this when it reads elements 0 and 1 unchecked; the blocks and the
    // two dates depend on their counts in the same way.
    command->add_option("--picture-size", o->pictureSize, "W,H of the whole picture")
        ->delimiter(',')
        ->expected(2);
    command->add_option("--blocks", o->blocks, "ACROSS,DOWN")->delimiter(',')->expected(2);
    command->add_option("--title", o->title, "title text in game characters");
    command->add_option("--player", o->player, "player name");
    command->add_option("--nickname", o->nickname, "player nickname");
    command->add_option("--game-date", o->gameDate, "YEAR,MONTH(0-3),DAY")
        ->delimiter(',')
        ->expected(3);
    command->add_option("--shot-date", o->shotDate, "YY,MM,DD")->delimiter(',')->expected(3);
    command->add_option("--badge", o->badge, "badge value");
    command->add_flag("--badge-flag", o->badgeFlag, "set the badge flag");
    command->add_option("--layout", o->layout, "panorama layout number");
    command->add_option("--items", o->items, "item codes CODE[:MARK]")->delimiter(',');
    command->add_option("--width", o->width, "picture width");
    command->add_option("--height", o->height, "picture height");
    command->add_option("--seed", o->seed, "picture content seed");
    command->add_flag("--no-end", o->noEnd, "leave out the end chunk");
    command->callback([o, &exitCode] {
        // --samples takes precedence: the other options are not looked at, and the callback ends
        // here whether or not the folder could be written.
        if (!o->samples.empty()) {
            if (const Failure failure = testing::writeSampleFolder(o->samples); !failure.ok()) {
                printError(failure.detail);
                exitCode = exitCodeOf(failure);
            }
            return;
        }
        // Tested here because neither option can be marked as required: either one alone is
        // enough.
        if (o->output.empty()) {
            printError("make-capture needs -o FILE or --samples DIR");
            exitCode = kUsage;
            return;
        }
        exitCode = makeOne(*o);
    });
}

} // namespace vekss::cli
