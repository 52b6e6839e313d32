// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vekss {

class ProfileSheet;

// The custom selection of a profile sheet while its dialog is open: one row per kind of the
// ranch in the sheet's sorted order, at most 19 ticked. The sheet shows the live selection
// until commit() keeps it or cancel() goes back to the saved one.
class CustomSelectionModel {
public:
    static constexpr int kLimit = 19;

    // The three pictures a row's box can show.
    enum class BoxPicture { Unticked = 0, Ticked = 1, Greyed = 2 };

    struct Row {
        std::string name;
        int count = 0;
        bool ticked = false;
    };

    explicit CustomSelectionModel(ProfileSheet& sheet);

    // Starts from the saved selection.
    void begin();
    std::vector<Row> rows() const;
    int rowCount() const;
    bool isTicked(int row) const;

    // Whether an unticked box may be ticked: fewer than 19 are.
    bool canTick() const { return canTick_; }
    BoxPicture boxPicture(int row) const;
    // What a click on a box makes of it: a ticked box is unticked, an unticked one ticked
    // only while ticking is allowed; nothing otherwise.
    static std::optional<bool> tickAfterClick(bool ticked, bool canTick);

    // "selected/limit", each right-aligned in two places; the limit is the number of kinds
    // but at most 19.
    std::string countText() const;
    int limit() const;
    bool selectAllEnabled() const;
    bool clearEnabled() const;

    // A box changed (the list reports it). Returns whether canTick changed, so that the
    // list must be drawn again.
    bool setTicked(int row, bool ticked);
    // Ticks the first unticked rows in sorted order until 19 are ticked; returns the rows
    // it ticked.
    std::vector<int> selectAll();
    // Unticks every row; returns the rows it unticked.
    std::vector<int> clearAll();

    void commit();
    void cancel();

private:
    bool updateCanTick();

    ProfileSheet& sheet_;
    bool canTick_ = true;
};

} // namespace vekss
