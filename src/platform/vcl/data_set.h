// Data sets for the DB grid: a data set is a list of records with named fields and a
// current record (RecNo, 1-based; 0 when empty), moved by First, Last, Next, Prior and
// MoveBy; a bookmark names a record for later. TDataSet keeps its records in memory;
// a live table derives from it and answers RecordCount and FieldText itself. A data
// source links a data set to the controls that show it.
#pragma once

#include "platform/vcl/component.h"

#include <memory>
#include <string>
#include <vector>

namespace zv::vcl {

struct TFieldDef {
    std::string FieldName;
    int DisplayWidth = 10; // characters
};

using TBookmark = int; // the record number (0: none)

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner) : TComponent(owner) {}

    std::vector<TFieldDef> Fields;
    int FieldIndex(const std::string& name) const;

    virtual int RecordCount() const { return static_cast<int>(rows_.size()); }
    // The text of a field (by index) of record `rec` (1-based).
    virtual std::string FieldText(int rec, int field) const;
    std::string FieldByName(const std::string& name) const;
    // In-memory records.
    void AppendRecord(const std::vector<std::string>& values);
    void ClearRecords();

    bool Active() const { return active_; }
    void SetActive(bool on);
    int RecNo() const { return recNo_; }
    // Every move ends here (First, Last, Next, Prior, MoveBy); a live data set looks
    // at its source before it moves.
    virtual void SetRecNo(int n);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by `distance` records; answers how far it moved.
    int MoveBy(int distance);
    TBookmark Bookmark() const { return recNo_; }
    void GotoBookmark(TBookmark b) { SetRecNo(b); }
    bool BookmarkValid(TBookmark b) const { return b >= 1 && b <= RecordCount(); }

    // While disabled, moves tell no data source (the grid is told once when enabled).
    void DisableControls() { ++disabled_; }
    void EnableControls();

    TNotifyEvent AfterScroll;
    // Called after every move and change (the data sources listen here).
    std::vector<std::function<void()>> Listeners;

protected:
    void DataChanged();

private:
    std::vector<std::vector<std::string>> rows_;
    bool active_ = false;
    int recNo_ = 0;
    bool bof_ = true, eof_ = true;
    int disabled_ = 0;
};

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner) : TComponent(owner) {}
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    TNotifyEvent OnDataChange;
    // The grid that shows the data set listens here.
    std::function<void()> Link;

private:
    TDataSet* dataSet_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace zv::vcl
