#pragma once
// What both item cards do besides keeping an item: find an item by one of its
// barcodes, narrow the card's record set to the items of a condition, and
// show the item history inquiry.

#include "ZQEntryFormView.h"
#include "zq_items_export.h"

class CBMergeEdit;
class CBRunningEdit;
class CZQMasterPage;
struct ZQItemCondition;

class ZQ_ITEMS_EXPORT CICItemCardView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    // Both cards edit ZQItem by Code under the rights of the item card.
    enum { kCommand = 20207 };
    explicit CICItemCardView(int templateId);

    // Ctrl+B: the barcode dialog; the item of the barcode is shown, else the
    // clerk is told and the card is emptied for a new item.
    void FindByBarcode();
    // Ctrl+Q: the condition dialog, then ShowItemsOf.
    void FindByCondition();
    // The card's record set becomes the items of the condition (an empty one:
    // every item the card was opened with): every move and find stays among
    // them, in code order. With showFirst the first of them is shown, or an
    // empty card when none; else the item shown stays.
    void ShowItemsOf(const ZQItemCondition& condition, bool showFirst);
    // The code change of a stored item (every table that names it follows);
    // the card then shows it under its new code.
    void ChangeCode();
    // Ctrl+F2: the item history inquiry, when a company is open.
    void ShowItemHistory();
    // Ctrl+F8: after the clerk's Yes, every item without a billing
    // description gets its name as the description of group 0.
    void FillBillDescriptions();

    // The stock points of a page after one of them was left: an order point
    // below the minimum is told and set to 0; a maximum below the order point
    // or the minimum likewise (a maximum of 0 sets no bound).
    void CheckStockPoints(CZQMasterPage& page, int minId, int maxId, int pointId);
    // The media file of the card: only a video or sound file is handed to the
    // desktop's player, after the clerk agreed to open that path.
    void OpenMediaFile(const QString& path);

protected:
    // The account group field's lookup: the find list of the account groups
    // ("ICItemAccGroupConfig"), else the field's own list; the chosen code
    // goes into the field.
    void SetAccGroupBrowse(CBMergeEdit* field);
    // Numbers the card's code field by the configuration's format and groups.
    void OnInitialUpdate() override;
    virtual CBRunningEdit* ItemCodeEdit() const = 0;
    // The after-save choice: keep the screen (0) or start a new item (1).
    CBMergeEdit* NewSaveChoice(int id);
    // Writes the item row of the field list (new: inserted with its creator,
    // else updated by keyCode with its editor); false, with the failure
    // told, when not exactly one row was written.
    bool WriteItemRow(bool isNew, const QString& keyCode, const QString& now);
    // Leaves the card's keep-screen mode before it is emptied by a find.
    virtual void LeaveKeepScreen() {}

private:
    QString m_openedFilter;
};
