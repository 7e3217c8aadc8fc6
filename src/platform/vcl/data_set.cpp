/*
 * Keeps track of the current record and tells listeners when it or the records change. A move to
 * another record runs through SetRecNo, which clamps the number, clears the Bof and Eof flags,
 * fires AfterScroll and ends in DataChanged. Data sources listen there and pass the call on to
 * their grid through Link.
 */
#include "platform/vcl/data_set.h"

#include "platform/cp1252.h"

#include <algorithm>

namespace zv::vcl {

int TDataSet::FieldIndex(const std::string& name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (cp1252::equalsNoCase(Fields[i].FieldName, name)) return static_cast<int>(i);
    return -1;
}

std::string TDataSet::FieldText(int rec, int field) const {
    if (rec < 1 || rec > static_cast<int>(rows_.size())) return {};
    const auto& row = rows_[static_cast<size_t>(rec - 1)];
    return field >= 0 && field < static_cast<int>(row.size()) ? row[static_cast<size_t>(field)] : std::string();
}

std::string TDataSet::FieldByName(const std::string& name) const { return FieldText(recNo_, FieldIndex(name)); }

void TDataSet::AppendRecord(const std::vector<std::string>& values) {
    rows_.push_back(values);
    if (active_ && recNo_ == 0) First();
    else DataChanged();
}

void TDataSet::ClearRecords() {
    rows_.clear();
    recNo_ = 0;
    bof_ = eof_ = true;
    DataChanged();
}

void TDataSet::SetActive(bool on) {
    active_ = on;
    if (on) First();
    else DataChanged();
}

void TDataSet::SetRecNo(int n) {
    int count = RecordCount();
    if (count == 0) {
        recNo_ = 0;
        bof_ = eof_ = true;
    } else {
        recNo_ = std::clamp(n, 1, count);
        bof_ = eof_ = false;
    }
    if (AfterScroll && !Destroying()) AfterScroll(this);
    DataChanged();
}

void TDataSet::First() {
    SetRecNo(1);
    // Set after the move, because SetRecNo clears both flags when there are records.
    bof_ = true;
}

void TDataSet::Last() {
    SetRecNo(RecordCount());
    eof_ = true;
}

void TDataSet::Next() {
    // On the last record only the flag changes and no event fires. With 3 records, the third Next
    // after First sets eof_ and RecNo stays 3.
    if (recNo_ >= RecordCount()) {
        eof_ = true;
        return;
    }
    SetRecNo(recNo_ + 1);
}

void TDataSet::Prior() {
    if (recNo_ <= 1) {
        bof_ = true;
        return;
    }
    SetRecNo(recNo_ - 1);
}

int TDataSet::MoveBy(int distance) {
    int from = recNo_;
    // From record 3 of 5, a distance of 10 is cut to record 5: the answer is 2, and falling short
    // of 10 sets eof_.
    int to = std::clamp(recNo_ + distance, RecordCount() > 0 ? 1 : 0, RecordCount());
    if (to != from) SetRecNo(to);
    if (distance > 0 && recNo_ - from < distance) eof_ = true;
    if (distance < 0 && from - recNo_ < -distance) bof_ = true;
    return recNo_ - from;
}

void TDataSet::EnableControls() {
    // Calls nest: only the one that brings the count back to 0 notifies, and a surplus call does
    // nothing.
    if (disabled_ > 0 && --disabled_ == 0) DataChanged();
}

void TDataSet::DataChanged() {
    if (disabled_ > 0 || Destroying()) return;
    // Iterates over a copy, since a listener may link another source and so grow Listeners during
    // the loop.
    auto list = Listeners;
    for (auto& l : list)
        if (l) l();
}

void TDataSource::SetDataSet(TDataSet* ds) {
    dataSet_ = ds;
    if (ds)
        ds->Listeners.push_back([this, alive = std::weak_ptr<bool>(alive_)] {
            // The listener stays in the data set's list after the source is gone, so alive is
            // tested before anything of this is touched.
            if (alive.expired() || Destroying()) return;
            if (Link) Link();
            if (OnDataChange) OnDataChange(this);
        });
    if (Link) Link();
}

} // namespace zv::vcl
