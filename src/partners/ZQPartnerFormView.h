#pragma once
// What the supplier and the customer cards share: the code field with its
// length check and numbering, the header fields and the pages under the tabs,
// the picture, the quick search typed into the code field ("?code" by code
// prefix, "??text" by a part of the name, active cards only), the search
// conditions (Shift+F4), the code change, the title lists of the names (F4),
// the master stamps, the data-transfer mark and the user log book.
//
// A save writes the card and all its pages in one unit of work: nothing of a
// failed save remains, the card stays on the form, and nothing is logged. The
// balances kept by the documents are shown, never written by the card.

#include "CMyBaseDBFormView.h"
#include "ZQMasterFields.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "zq_partners_export.h"

class CBImageWnd;
class CBRunningEdit;
class CZQMasterPage;
class QTabWidget;

// How a card of one kind is named and kept.
struct ZQ_PARTNERS_EXPORT ZQPartnerKind {
    const char* kind;          // "Ap" or "Ar", for the search conditions and the code change
    int changeKind;            // the master kind of the code change (0 customer, 1 supplier)
    const char* table;         // ZQAP or ZQAR
    const char* configKey;     // the transaction configuration
    const char* helpKey;
    unsigned command;          // the command whose rights the form takes
    int formId;                // the form's dialog id, in the log book
    int codeId, tabId, name1Id, name2Id, picNameId;
    const char* saveLogKey, * deleteLogKey;
    const char* noCodeKey;     // the refusal of a save without a code
    // The documents whose partner column names the card: a card used by one
    // of them cannot be deleted.
    std::vector<const char*> usedBy;
    const char* usedByColumn;
    // The card's own rows that the code change does not rename (table and
    // column): the card takes them along to its new code.
    std::vector<std::pair<const char*, const char*>> ownRows = {};
};

class ZQ_PARTNERS_EXPORT CZQPartnerFormView : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum { IDC_CHANGE_CODE = 2014, kMaxCodeLength = 20 };

    CZQPartnerFormView(int dialogId, const ZQPartnerKind& kind, ZQCtlDefs header);
    ~CZQPartnerFormView() override;

    const ZQPartnerKind& Kind() const { return m_kind; }
    CBRunningEdit* CodeField() const { return m_code; }
    QString Code() const;
    void SetCode(const QString& code);
    QTabWidget* Tabs() const { return m_tabs; }
    CZQMasterPage* Page(int index) const;
    int PageCount() const { return int(m_pages.size()); }
    CBImageWnd* Picture() const { return m_picture; }

    // --- the user's commands ---
    // The length check when the code field is left.
    void CheckCodeLength();
    // A page number from the pages' keys: a page, or the header (99).
    void GotoPage(int page);
    // The search conditions; true when the form now browses the cards they
    // chose. A condition that chooses no card changes nothing; the next find
    // (the find list or a quick search) looks through every card again.
    bool SearchConditions();
    // True while the navigation moves through the cards of search conditions.
    bool IsNarrowed() const { return m_narrowed; }
    // The code change of a stored card; the card then stands under its new
    // code, with all its rows.
    void ChangeCode();
    // The title list of a name field (F4); true when a title was chosen.
    bool ChooseTitle(int nameId);
    // True when a document names the card.
    bool IsUsed(const QString& code);

    // --- the framework's operations ---
    void OnRecFind() override;
    // The find list: while it is open, numbers are shown with the amount decimals.
    int OnRecFind2(CQRowset& rs, const QString& extraFilter = QString()) final;
    void OnBeginNewRecord() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    // The condition the quick search of a code-field text makes (with "?" or
    // "??"); empty when the text is no quick search.
    static QString QuickSearchFilter(const QString& text);

protected:
    void OnInitialUpdate() override;
    // The list the find shows (the find settings of the card's configuration).
    virtual int FindList(CQRowset& rs, const QString& extraFilter);
    void keyPressEvent(QKeyEvent* e) override;

    void AddPage(CZQMasterPage* page, const char* tabKey);
    ZQCtlDefs HeaderFields() const { return m_header; }
    // The header's controls are laid out on this grid (the code in row 0).
    class QGridLayout* HeaderGrid() const { return m_headerGrid; }
    // Checks of a save shared by both cards: the code, and a new code not yet used.
    bool ConfirmCode();
    // Adds the stamps, writes the row (insert or update by the code as loaded)
    // and then marks it for the data transfer; false when the row was not written.
    bool WriteCard();
    // The log book entry of the save, in its unit of work.
    void LogSave(bool wasNew);
    // The page that a page's message (or the key) selects.
    virtual void OnGotoHeader();
    // Clears the header, the picture and every page.
    void ClearHeader();
    // Shows the card's code, header and picture (the code then read-only).
    void LoadHeader(const CQRowset& rs);
    // Starts the field list of the save with the code and the header.
    void SaveHeader();

private:
    ZQPartnerKind m_kind;
    ZQCtlDefs m_header;
    CBRunningEdit* m_code = nullptr;
    QTabWidget* m_tabs = nullptr;
    class QGridLayout* m_headerGrid = nullptr;
    CBImageWnd* m_picture = nullptr;
    std::vector<CZQMasterPage*> m_pages;
    // The filter the form browsed with before search conditions narrowed it.
    QString m_standingFilter;
    bool m_narrowed = false;
    void endNarrowing();
};

// Whether saving marks the card for the data transfer (the connection value
// "enableDTS" reads "Yes" in any case, or 1).
ZQ_PARTNERS_EXPORT bool ZQDataTransferOn();
// The user code in the master stamps (its first 10 characters) and the stamp time.
ZQ_PARTNERS_EXPORT QString ZQStampUser();
ZQ_PARTNERS_EXPORT QString ZQStampNow();
