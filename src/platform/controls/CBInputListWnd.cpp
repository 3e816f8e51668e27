/*
 * Edits a table of text cells in place: the lines in m_lines, then an input row, m_pending, which
 * becomes a line when a value is accepted in it. A user's edit runs from StartEdit through
 * CommitEdit and NormalizeForColumn to StoreByUser, and is then reported by Notify, whereas
 * SetData writes a cell without telling the owner. One editor at most is open, described by
 * m_editor, m_editCol and m_editRow. While m_quiet is above zero, selection moves are not
 * reported. A listener may destroy the grid, so a QPointer is tested before members are used
 * again.
 */
#include "CBInputListWnd.h"

#include "ZQComboQuery.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQGridFit.h"
#include "ZQTexts.h"
#include "ZQTypedNumber.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

// The view's model over the grid's own rows: the lines, then the input row.
class ZQGridModel : public QAbstractTableModel {
public:
    explicit ZQGridModel(CBInputListWnd* grid) : QAbstractTableModel(grid), g(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Cells have no children, hence 0 under a valid parent. With 3 lines and the input row
        // shown the count is 4, and row 3 is m_pending.
        return parent.isValid() ? 0 : int(g->m_lines.size()) + (g->m_inputShown ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(g->m_cols.size());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Neither editable nor user-checkable: editors are opened by StartEdit and checks are
        // flipped by ToggleCheck, not by the view's delegate.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const CBInputListWnd::Row* r = g->RowAt(index.row());
        if (!r || index.column() < 0 || index.column() >= int(g->m_cols.size()))
            return QVariant();
        const int col = index.column();
        const QString value = r->cells.value(col);
        const int base = g->BaseKind(col);
        switch (role) {
        case Qt::DisplayRole:
            // A check cell shows its box alone; the stored TRUE or FALSE is not drawn as text.
            return base == GRID_CHECK ? QVariant() : QVariant(g->DisplayText(col, value));
        case Qt::CheckStateRole:
            if (base == GRID_CHECK)
                return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case Qt::TextAlignmentRole:
            if (g->IsNumber(col))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (base == GRID_CHECK)
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal) {
            if (role == Qt::DisplayRole && section >= 0 && section < int(g->m_cols.size()))
                return g->m_cols[size_t(section)].caption;
            return QVariant();
        }
        // Lines are numbered from 1 and the input row is marked with a star; the command icon is
        // for lines only.
        const bool line = section < int(g->m_lines.size());
        if (role == Qt::DisplayRole)
            return line ? QString::number(section + 1) : QStringLiteral("*");
        if (role == Qt::DecorationRole && line && g->m_commandIcon)
            return g->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        return QVariant();
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void changed(int row, int col)
    {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
    void rowChanged(int row)
    {
        if (row < 0 || row >= rowCount() || g->m_cols.empty())
            return;
        emit dataChanged(index(row, 0), index(row, int(g->m_cols.size()) - 1));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    // Opens an insertion that inserted() has to close, and by then rowCount must already give the
    // new count. The other pairs below work in the same way.
    void insertAt(int row)
    {
        beginInsertRows(QModelIndex(), row, row);
    }
    void inserted() { endInsertRows(); }
    void removeAt(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void removed() { endRemoveRows(); }
    void insertColumnAt(int col) { beginInsertColumns(QModelIndex(), col, col); }
    void insertedColumn() { endInsertColumns(); }
    // Inserting or deleting a line shifts the numbers after it, so all row headers are announced.
    // The max keeps the last section from being -1 in an empty grid.
    void headers() { emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1)); }

private:
    CBInputListWnd* g;
};

namespace {

// Lets code move the selection without notifying the owner.
struct Quiet {
    // A counter rather than a flag, so guards can nest: notices resume when the outermost one is
    // gone.
    explicit Quiet(int& n) : c(n) { ++c; }
    ~Quiet() { --c; }
    int& c;
};

// The two stored forms of a check cell. Reading compares with TRUE whatever the case, and any
// other text counts as off.
QString checkText(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace

CBInputListWnd::CBInputListWnd(QWidget* parent, int id) : QTableView(parent), m_id(id)
{
    m_model = new ZQGridModel(this);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view must not open editors of its own: they would bypass StartEdit and the m_editor
    // bookkeeping that commits rely on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Mouse presses on the row headers arrive at the header's viewport, so eventFilter watches
    // that rather than the header itself.
    verticalHeader()->viewport()->installEventFilter(this);
    m_pending = NewRow();

    // A child of the viewport, so the rectangle visualRect gives can be used for its position
    // unchanged.
    m_pickButton = new QToolButton(viewport());
    m_pickButton->setText(QStringLiteral("…"));
    // A click must not take the focus from an open editor: the focus loss would commit the edit
    // before RequestPick could use it.
    m_pickButton->setFocusPolicy(Qt::NoFocus);
    m_pickButton->setCursor(Qt::ArrowCursor);
    m_pickButton->hide();
    connect(m_pickButton, &QToolButton::clicked, this, [this] { RequestPick(); });
    // The width the grid asks for follows its columns.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        UpdatePickButton();
        updateGeometry();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
    // An amount, quantity or price reads whole in its column, however large.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        RoomForFigures(from.row(), to.row(), from.column(), to.column());
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        RoomForFigures(first, last, 0, GetColumnCount() - 1);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        RoomForFigures(0, m_model->rowCount() - 1, 0, GetColumnCount() - 1);
    });
}

CBInputListWnd::~CBInputListWnd()
{
    // Nothing is reported while the grid goes away.
    m_handler = nullptr;
    blockSignals(true);
    if (m_editor) {
        // The editor is a child widget and is destroyed after this destructor has run, so its
        // events must no longer be sent to eventFilter.
        m_editor->removeEventFilter(this);
        m_editor = nullptr;
    }
}

void CBInputListWnd::Notify(int code, int col, int row)
{
    // Signal listeners are told first, the handler second. A listener may delete the grid, and
    // m_handler could then no longer be read.
    QPointer<CBInputListWnd> self(this);
    emit notify(code, col, row);
    if (self && m_handler)
        m_handler(this, code, col, row);
}

CBInputListWnd::Row CBInputListWnd::NewRow() const
{
    Row r;
    r.cells.reserve(qsizetype(m_cols.size()));
    for (const Column& c : m_cols)
        r.cells << c.defaultText;
    // Cells start with their columns' defaults and shadows empty, both lists as long as their
    // columns, so an index valid for the grid is valid in the row.
    r.shadows.resize(m_shadowNames.size());
    return r;
}

CBInputListWnd::Row* CBInputListWnd::RowAt(int row)
{
    if (row < 0)
        return nullptr;
    if (row < int(m_lines.size()))
        return &m_lines[size_t(row)];
    // With 3 lines, rows 0 to 2 are lines, row 3 is m_pending and row 4 gives null. The pending
    // row answers even while it is not shown, so a program can fill it and then call AppendRow.
    // The pointer holds only until m_lines changes.
    if (row == int(m_lines.size()))
        return &m_pending;
    return nullptr;
}

const CBInputListWnd::Row* CBInputListWnd::RowAt(int row) const
{
    return const_cast<CBInputListWnd*>(this)->RowAt(row);
}

int CBInputListWnd::BaseKind(int col) const
{
    if (col < 0 || col >= int(m_cols.size()))
        return -1;
    const int kind = m_cols[size_t(col)].kind;
    // The number flag is tested first because the low bits of a number column mean something else:
    // bit 0 tells whether it can be edited. For other kinds the low four bits are the kind itself.
    if (kind & GRID_NUMBER_FLAG)
        return GRID_NUMBER_FLAG;
    return kind & 0x0F;
}

bool CBInputListWnd::IsNumber(int col) const { return BaseKind(col) == GRID_NUMBER_FLAG; }

bool CBInputListWnd::IsColumnEditable(int col) const
{
    if (col < 0 || col >= int(m_cols.size()))
        return false;
    const int kind = m_cols[size_t(col)].kind;
    if (kind & GRID_NUMBER_FLAG)
        return kind & 1;
    // A kind missing from this list is locked, so a new editable kind has to be added here as well
    // as in StartEdit and NormalizeForColumn.
    switch (kind & 0x0F) {
    case GRID_TEXT:
    case GRID_LIST:
    case GRID_DATE:
    case GRID_PICK:
    case GRID_CHECK:
    case GRID_PICK2:
    case GRID_DATE_CHRISTIAN:
    case GRID_CHOICE:
        return true;
    default:
        return false;
    }
}

bool CBInputListWnd::CanEditCell(int col, int row) const
{
    if (!IsColumnEditable(col) || !isEnabled())
        return false;
    if (row >= 0 && row < GetRecordCount())
        return true;
    // The row after the last line can be edited only while it is shown, though RowAt always finds
    // it.
    return row == GetRecordCount() && m_inputShown;
}

int CBInputListWnd::FirstEditableCol() const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        if (IsColumnEditable(c))
            return c;
    // Column 0 is also the answer when no column is editable, so the result does not prove that
    // the cell can be edited.
    return 0;
}

// Tells whether the input row is wanted; m_inputShown tells whether the view has it now.
// RefreshInputRow brings the second in line with the first, and has to run after a change of style
// or of column kinds.
bool CBInputListWnd::InputRowShown() const
{
    if (m_style & GRID_NO_APPEND)
        return false;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (IsColumnEditable(c))
            return true;
    return false;
}

void CBInputListWnd::RefreshInputRow()
{
    const bool want = InputRowShown();
    if (want == m_inputShown)
        return;
    // Taking the row away may move the current cell, which is not a move by the user.
    Quiet q(m_quiet);
    // An edit in the row that is about to go is dropped, not stored: storing it would add a line.
    if (m_editor && m_editRow == GetRecordCount())
        CancelEdit();
    const int row = GetRecordCount();
    if (want) {
        m_model->insertAt(row);
        // rowCount depends on this flag, so it changes between the two model calls.
        m_inputShown = true;
        m_model->inserted();
    } else {
        m_model->removeAt(row);
        m_inputShown = false;
        m_model->removed();
    }
    UpdatePickButton();
}

QString CBInputListWnd::NormalizeForColumn(int col, const QString& text, bool* ok, QString* refusal) const
{
    *ok = true;
    const int base = BaseKind(col);
    const QString t = text.trimmed();
    if (base == GRID_NUMBER_FLAG) {
        // The last argument says whether a negative number is allowed, hence the negation of
        // noNegative.
        const ZQTypedNumber n = ZQReadTypedNumber(t, m_cols[size_t(col)].limit, !m_cols[size_t(col)].noNegative);
        if (!n.ok()) {
            *ok = false;
            if (refusal)
                *refusal = ZQNumberRefusalText(n.refusal, m_cols[size_t(col)].caption, t);
            return QString();
        }
        // An emptied number cell stays empty; it does not become a zero.
        return n.empty ? QString() : MoneyType(n.value, m_cols[size_t(col)].limit);
    }
    if (base == GRID_DATE || base == GRID_DATE_CHRISTIAN) {
        if (t.isEmpty())
            return QString();
        const QDate d = XParseDate(t);
        if (!d.isValid()) {
            *ok = false;
            if (refusal)
                *refusal = ZQRes(QStringLiteral("CTL_DATE_INVALID")).arg(m_cols[size_t(col)].caption, t);
            return QString();
        }
        return base == GRID_DATE ? XDateShow(d) : d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Never refused: TRUE in any case or 1 means on, and all other text, empty included, means
    // off.
    if (base == GRID_CHECK)
        return checkText(t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"));
    if (base == GRID_CHOICE) {
        if (t.isEmpty())
            return QString();
        // A choice is stored as its number in plain form: " 02 " becomes "2". Text that is no
        // number is refused without a refusal text, so CommitEdit shows no message for it.
        const int n = t.toInt(ok);
        return *ok ? QString::number(n) : QString();
    }
    // The other kinds get their text back untrimmed.
    return text;
}

QString CBInputListWnd::DisplayText(int col, const QString& value) const
{
    if (BaseKind(col) == GRID_DATE_LOCKED)
        return XStoredDateShown(value);
    if (BaseKind(col) == GRID_CHOICE && !value.isEmpty()) {
        bool ok = false;
        const int n = value.toInt(&ok);
        // With the list {"Pay", "Cash", "Card"} the value "1" shows combo.at(2), "Card". The value
        // "2" fails the test 3 < 3 and is shown as the bare number.
        const QStringList& combo = m_cols[size_t(col)].combo;
        // The first entry of a choice list is its header.
        if (ok && n >= 0 && n + 1 < combo.size())
            return combo.at(n + 1);
    }
    return value;
}

// --- columns ---------------------------------------------------------------

int CBInputListWnd::InsertColumn(int index, const QString& caption, int width, int kind, const QString& defaultText,
                                 int limit, int)
{
    // The insertion shifts column numbers, so m_editCol could name another column afterwards. The
    // open edit is dropped, not stored.
    CancelEdit();
    // A position out of range appends, so the caller should use the returned index rather than the
    // one it passed.
    if (index < 0 || index > GetColumnCount())
        index = GetColumnCount();
    Column c;
    c.caption = caption;
    c.width = width;
    c.kind = kind;
    c.defaultText = defaultText;
    c.limit = limit;
    m_model->insertColumnAt(index);
    m_cols.insert(m_cols.begin() + index, c);
    // Each existing row receives the default at the same place, which keeps a cell's index equal
    // to its column's index.
    for (Row& r : m_lines)
        r.cells.insert(index, defaultText);
    m_pending.cells.insert(index, defaultText);
    m_model->insertedColumn();
    // A shown column is never narrower than its caption, so that the header
    // reads whole; a hidden one (width 0) stays hidden.
    setColumnWidth(index, width > 0 ? std::max(width, WholeWidth(index)) : width);
    // The first editable column makes the input row appear.
    RefreshInputRow();
    return index;
}

int CBInputListWnd::CaptionWidth(int col) const
{
    const QString caption = GetColumnCaption(col);
    if (caption.trimmed().isEmpty())
        return 0;
    // Measured once for what the measure depends on (the caption, the
    // header's font, style and resolution, whether a chosen row draws it in
    // bold): the grid asks again at every change of its figures, several
    // times as a document is cleared after its save.
    QHeaderView* header = horizontalHeader();
    const bool bold = header->highlightSections() && selectionBehavior() == QAbstractItemView::SelectRows;
    // The separator keeps neighbouring parts apart: caption "A1" in column 2 and caption "A" in
    // column 12 would otherwise both begin with "A12".
    const QString key = QStringList{caption, QString::number(col), header->font().key(),
                                    QString::number(quintptr(header->style())), QString::number(header->logicalDpiY()),
                                    QString::number(int(bold))}
                            .join(QChar(0x1f));
    if (const auto known = m_captionWidths.constFind(key); known != m_captionWidths.cend())
        return known.value();
    const int width = ZQHeaderTextWidth(header, col, caption);
    m_captionWidths.insert(key, width);
    return width;
}

int CBInputListWnd::CellMargin() const
{
    // With a style margin of 2 pixels this is 2 * (2 + 1) + 6 = 12 pixels, added to the width of
    // the text.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
}

int CBInputListWnd::WholeWidth(int col) const
{
    const int base = BaseKind(col);
    if (base == GRID_NUMBER_FLAG) {
        // figureRoom is the widest figure RoomForFigures has met in this column; it is 0 until
        // there was one, and then the caption alone decides.
        const int figure = m_cols[size_t(col)].figureRoom;
        return std::max(CaptionWidth(col), figure > 0 ? figure + CellMargin() : 0);
    }
    if (base != GRID_DATE && base != GRID_DATE_CHRISTIAN && base != GRID_DATE_LOCKED)
        return CaptionWidth(col);
    // A date in the widest digits, with the cell's and its editor's margins.
    return std::max(CaptionWidth(col), fontMetrics().horizontalAdvance(QStringLiteral("88/88/8888")) + CellMargin());
}

void CBInputListWnd::RoomForFigures(int firstRow, int lastRow, int firstCol, int lastCol)
{
    QFontMetrics fm = fontMetrics();
    // Measured when the first longer figure turns up and then reused for the rest of the call;
    // many calls find none and measure nothing.
    int digit = -1;
    bool outgrown = false;
    for (int col = std::max(0, firstCol); col <= lastCol && col < GetColumnCount(); ++col) {
        if (!IsNumber(col))
            continue;
        Column& c = m_cols[size_t(col)];
        for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
            const Row* r = RowAt(row);
            if (!r)
                continue;
            // A figure of no more characters than one taken before (its
            // digits and marks grouped alike) needs no more room.
            const QString value = r->cells.value(col);
            // Once "1,250.00" with its 8 characters was measured, "980.00" with 6 is passed over.
            if (value.size() <= c.figureChars)
                continue;
            c.figureChars = int(value.size());
            // Each digit as wide as the font's widest, so that any figure of
            // as many characters reads whole too.
            if (digit < 0)
                for (char d = '0'; d <= '9'; ++d)
                    digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(d)));
            // "1,250.00" takes six times the widest digit plus the widths of its comma and point.
            int room = 0;
            for (const QChar ch : value)
                room += ch.isDigit() ? digit : fm.horizontalAdvance(ch);
            // The room only grows, so deleting the longest figure does not make the column
            // narrower.
            c.figureRoom = std::max(c.figureRoom, room);
        }
        // Width 0 means a hidden column, which a long figure must not bring back.
        if (columnWidth(col) > 0 && columnWidth(col) < WholeWidth(col)) {
            outgrown = true;
            // A grid whose columns are fitted or shared widens it with them.
            if (!property("zqColumnsFitted").toBool() && !property("zqColumnsShared").toBool())
                setColumnWidth(col, WholeWidth(col));
        }
    }
    // Sent once, after all columns are measured, so a listener that shares out widths sees the
    // final needs.
    if (outgrown)
        emit FiguresOutgrown();
}

QSize CBInputListWnd::sizeHint() const
{
    // As wide as its shown columns, so that a form opens with its lines whole
    // where the screen has the room.
    QSize s = QTableView::sizeHint();
    int w = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (verticalHeader()->isVisible())
        w += verticalHeader()->sizeHint().width();
    // A grid whose columns fill it (ZQFitGridColumns) asks for the widths
    // its columns are given rather than those its present width leaves them.
    const QList<int> natural = property("zqNaturalColumnWidths").value<QList<int>>();
    // Natural widths are used column by column; a column beyond the end of that list counts with
    // its present width.
    for (int c = 0; c < GetColumnCount(); ++c)
        if (!isColumnHidden(c))
            w += c < natural.size() ? natural[c] : columnWidth(c);
    s.setWidth(std::max(s.width(), w));
    // And tall enough for its lines, up to a screenful of them.
    const int rows = std::min(int(m_model->rowCount()), 15);
    // With 40 lines of 24 pixels the rows count for 15 * 24 = 360 pixels, and the rest is reached
    // by scrolling. Room for a horizontal scroll bar is included whether or not one shows.
    const int h = 2 * frameWidth() + horizontalHeader()->sizeHint().height()
        + rows * verticalHeader()->defaultSectionSize() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    s.setHeight(std::max(s.height(), h));
    return s;
}

void CBInputListWnd::SetColStyle(int col, int kind)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    // Committed before the kind changes, so the typed text is read by the rules of the kind it was
    // typed under. The owner gets no notice.
    if (m_editor && m_editCol == col)
        CommitEdit(false);
    // Forms set their columns' kinds again for every new document (rights,
    // settings); a kind that stays needs no new width or drawing.
    if (m_cols[size_t(col)].kind == kind)
        return;
    m_cols[size_t(col)].kind = kind;
    // A new kind can need more room, as a date does; the column is widened if so but not narrowed.
    if (columnWidth(col) > 0 && columnWidth(col) < WholeWidth(col))
        setColumnWidth(col, WholeWidth(col));
    // The change may have made the first column editable or locked the last one, which decides
    // whether there is an input row.
    RefreshInputRow();
    Redraw();
    UpdatePickButton();
}

int CBInputListWnd::GetColStyle(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_cols[size_t(col)].kind : -1;
}

QString CBInputListWnd::GetColumnCaption(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_cols[size_t(col)].caption : QString();
}

void CBInputListWnd::SetColumnNoNegative(int col, bool noNegative)
{
    if (col >= 0 && col < GetColumnCount())
        m_cols[size_t(col)].noNegative = noNegative;
}

bool CBInputListWnd::IsColumnNoNegative(int col) const
{
    return col >= 0 && col < GetColumnCount() && m_cols[size_t(col)].noNegative;
}

void CBInputListWnd::SetColumnCaption(int col, const QString& caption)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    m_cols[size_t(col)].caption = caption;
    m_model->headerDataChanged(Qt::Horizontal, col, col);
    // A longer caption widens a shown column; a shorter one leaves the width alone.
    if (columnWidth(col) > 0 && columnWidth(col) < WholeWidth(col))
        setColumnWidth(col, WholeWidth(col));
}

int CBInputListWnd::InsertShadowColumn(int index, const QString& name)
{
    if (index < 0 || index > m_shadowNames.size())
        index = int(m_shadowNames.size());
    // Shadow columns are texts kept with each row that the model does not show, so no model signal
    // is needed. Names and every row's shadows shift together to keep the indexes equal.
    m_shadowNames.insert(index, name);
    for (Row& r : m_lines)
        r.shadows.insert(index, QString());
    m_pending.shadows.insert(index, QString());
    return index;
}

int CBInputListWnd::ShadowIndex(const QString& name) const
{
    // Case is ignored and the first match wins. An unknown name gives -1, which makes the
    // overloads by name read an empty text or return false.
    for (int i = 0; i < m_shadowNames.size(); ++i)
        if (m_shadowNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// --- lists -----------------------------------------------------------------

void CBInputListWnd::AddComboData(int col, const QString& text)
{
    if (col >= 0 && col < GetColumnCount()) {
        // The column's kind decides what the entries mean: for GRID_CHOICE a header and then the
        // labels, for GRID_LIST the arguments FillList hands to the query. Cells are redrawn
        // because a stored number may now have a label.
        m_cols[size_t(col)].combo << text;
        Redraw();
    }
}

void CBInputListWnd::DeleteComboData(int col)
{
    if (col >= 0 && col < GetColumnCount())
        m_cols[size_t(col)].combo.clear();
}

QStringList CBInputListWnd::ComboData(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_cols[size_t(col)].combo : QStringList();
}

// Reads the cell, not the column's list: it is the stored text without outer spaces.
QString CBInputListWnd::GetComboData(int col, int row) const { return GetData(col, row).trimmed(); }

// --- cells -----------------------------------------------------------------

QString CBInputListWnd::GetData(int col, int row) const
{
    const Row* r = RowAt(row);
    // A row or column out of range reads as empty, so the result cannot be told from an empty
    // cell.
    return r ? r->cells.value(col) : QString();
}

bool CBInputListWnd::SetData(const QString& text, int col, int row, int)
{
    Row* r = RowAt(row);
    if (!r || col < 0 || col >= GetColumnCount())
        return false;
    bool ok = true;
    QString value = text;
    const int base = BaseKind(col);
    // Dates and checks are brought to their stored form, but a date that cannot be read is kept as
    // it came instead of being refused. Numbers are stored exactly as passed, without the column's
    // limit applied.
    if (base == GRID_DATE || base == GRID_DATE_CHRISTIAN || base == GRID_CHECK) {
        const QString n = NormalizeForColumn(col, text, &ok);
        if (ok)
            value = n;
    }
    r->cells[col] = value;
    // Remembers what the program gave, apart from what the user later types: StoreByUser does not
    // touch given. It is recorded only for columns named to KeepGivenValues, while
    // m_programWriting answers true and m_taking is 0.
    if (m_taking == 0 && m_keptCols.contains(col) && m_programWriting && m_programWriting())
        r->given[col] = value;
    // The pending row can be written while it is hidden; the view then has no such row to be told
    // about.
    if (row < m_model->rowCount())
        m_model->changed(row, col);
    return true;
}

// Works from this call on; values written to the column earlier are not recorded.
void CBInputListWnd::KeepGivenValues(int col) { m_keptCols.insert(col); }

QString CBInputListWnd::GetGivenData(int col, int row) const
{
    const Row* r = RowAt(row);
    return r ? r->given.value(col) : QString();
}

QString CBInputListWnd::GetShadowData(int col, int row) const
{
    const Row* r = RowAt(row);
    return r ? r->shadows.value(col) : QString();
}

QString CBInputListWnd::GetShadowData(const QString& name, int row) const { return GetShadowData(ShadowIndex(name), row); }

bool CBInputListWnd::SetShadowData(const QString& text, int col, int row)
{
    Row* r = RowAt(row);
    if (!r || col < 0 || col >= r->shadows.size())
        return false;
    r->shadows[col] = text;
    return true;
}

bool CBInputListWnd::SetShadowData(const QString& text, const QString& name, int row)
{
    return SetShadowData(text, ShadowIndex(name), row);
}

int CBInputListWnd::AppendRow()
{
    const int row = GetRecordCount();
    // The pending row is taken over whole, shadows and given values included, and a new one with
    // the defaults replaces it. With 2 lines and the input row shown, row 2 stays where the view
    // has it and only row 3 is new, so the current cell does not jump.
    m_lines.push_back(m_pending);
    m_pending = NewRow();
    if (m_inputShown) {
        // The shown input row became the line; a fresh input row follows it.
        m_model->insertAt(row + 1);
        m_model->inserted();
        m_model->rowChanged(row);
        m_model->rowChanged(row + 1);
    } else {
        m_model->insertAt(row);
        m_model->inserted();
    }
    m_model->headers();
    return row;
}

int CBInputListWnd::InsertRow(int row)
{
    // At or past the end this is AppendRow, so the new line has whatever m_pending holds. An
    // insertion before a line starts from the defaults instead.
    if (row < 0 || row >= GetRecordCount())
        return AppendRow() >= 0 ? GetRecordCount() - 1 : -1;
    // Done before the lines shift, while m_editRow still names the edited line.
    if (m_editor)
        CommitEdit(false);
    Quiet q(m_quiet);
    m_model->insertAt(row);
    m_lines.insert(m_lines.begin() + row, NewRow());
    m_model->inserted();
    m_model->headers();
    return row;
}

bool CBInputListWnd::DeleteRow(int row)
{
    if (row < 0 || row >= GetRecordCount())
        return false;
    // Removing the current row makes the view choose another cell, and the owner should not take
    // that for the user's move. No deletion notice is sent from here either; DeleteRowByUser adds
    // those.
    Quiet q(m_quiet);
    // An edit is dropped even when it belongs to another line, because the line numbers are about
    // to change.
    if (m_editor)
        CancelEdit();
    m_model->removeAt(row);
    m_lines.erase(m_lines.begin() + row);
    m_model->removed();
    m_model->headers();
    UpdatePickButton();
    return true;
}

void CBInputListWnd::DeleteContents(int)
{
    Quiet q(m_quiet);
    // The editor goes first, while the model still has its cell: CloseEditor asks for the cell's
    // index to release the widget.
    CancelEdit();
    m_lines.clear();
    // Whatever was entered in the input row goes too. Columns, their lists and the shadow names
    // stay.
    m_pending = NewRow();
    m_model->reset();
    UpdatePickButton();
}

// --- selection and editor --------------------------------------------------

void CBInputListWnd::Select(int col, int row)
{
    if (col < 0 || col >= GetColumnCount() || row < 0 || row >= m_model->rowCount())
        return;
    if (m_editor) {
        // Selecting the cell being edited must not disturb what is typed in it.
        if (m_editCol == col && m_editRow == row)
            return;
        CommitEdit(false);
    }
    // The owner called for this move and is not told of it. MoveTo is the counterpart that
    // reports.
    Quiet q(m_quiet);
    setCurrentIndex(m_model->index(row, col));
    scrollTo(m_model->index(row, col));
}

int CBInputListWnd::GetSelectRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int CBInputListWnd::GetSelectCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

QString CBInputListWnd::EditorText() const
{
    if (auto* e = qobject_cast<QLineEdit*>(m_editor))
        return e->text();
    if (auto* b = qobject_cast<QComboBox*>(m_editor)) {
        if (b->isEditable())
            return b->currentText();
        // A choice gives its position, the same form its cell stores, or an empty text when
        // nothing is picked.
        return b->currentIndex() >= 0 ? QString::number(b->currentIndex()) : QString();
    }
    return QString();
}

QString CBInputListWnd::GetControlData() const
{
    // While an editor is open its unfinished text is the answer, not the value still stored in the
    // cell.
    if (m_editor)
        return EditorText();
    return GetData(GetSelectCol(), GetSelectRow());
}

void CBInputListWnd::SetControlData(const QString& text)
{
    // Opens the current cell when no editor is open; a locked or check cell cannot be opened and
    // the text is then dropped. The text stays in the editor and reaches the cell with the next
    // commit.
    if (!m_editor && !StartEdit(GetSelectCol(), GetSelectRow(), text, true))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(m_editor))
        e->setText(text);
    else if (auto* b = qobject_cast<QComboBox*>(m_editor)) {
        if (b->isEditable())
            b->setEditText(text);
        else
            b->setCurrentIndex(text.toInt());
    }
}

void CBInputListWnd::FillList(QComboBox* box, int col, int row)
{
    const QStringList combo = m_cols[size_t(col)].combo;
    if (BaseKind(col) == GRID_CHOICE) {
        // The header entry is left out, so position n in the box equals the stored number n.
        // DisplayText adds 1 for the same reason.
        for (int i = 1; i < combo.size(); ++i)
            box->addItem(combo.at(i));
        bool ok = false;
        const int n = GetData(col, row).toInt(&ok);
        box->setCurrentIndex(ok ? n : -1);
        return;
    }
    CQDataSource* ds = m_ds ? m_ds : ZQCompanyDataSource();
    const QString filter = m_comboFilter;
    // Cleared before the early return below, so a filter serves one opening of a list and cannot
    // leak into the next.
    m_comboFilter.clear();
    if (!ds || combo.size() < 2)
        return;
    const std::vector<ZQComboEntry> entries = ZQLoadComboEntries(*ds, combo.at(1), filter, combo.at(0),
                                                                 combo.value(2));
    // The code travels as the item's data; CommitEdit stores it in place of the text shown.
    for (const ZQComboEntry& en : entries)
        box->addItem(en.display, en.code);
}

bool CBInputListWnd::StartEdit(int col, int row, const QString& text, bool replace)
{
    if (!CanEditCell(col, row))
        return false;
    if (m_editor)
        CommitEdit(true);
    const int base = BaseKind(col);
    // Check cells have no editor; ToggleCheck changes them directly.
    if (base == GRID_CHECK)
        return false;
    QPointer<CBInputListWnd> self(this);
    if (base == GRID_LIST) {
        // Sent before the list is read, so the owner can prepare its entries or filter. The owner
        // may also lock the column, remove the row or delete the grid, hence the second check.
        Notify(GN_LIST_OPENING, col, row);
        if (!self || !CanEditCell(col, row))
            return false;
    }
    const QModelIndex idx = m_model->index(row, col);
    if (currentIndex() != idx) {
        // Opening an editor elsewhere moves the current cell without GN_CELL_LEFT for the old one.
        Quiet q(m_quiet);
        setCurrentIndex(idx);
    }
    const QString current = GetData(col, row);
    QWidget* editor = nullptr;
    if (base == GRID_LIST || base == GRID_CHOICE) {
        auto* box = new QComboBox(viewport());
        // GRID_LIST takes typed text as well as a pick; GRID_CHOICE allows only its own entries.
        box->setEditable(base == GRID_LIST);
        box->setInsertPolicy(QComboBox::NoInsert);
        FillList(box, col, row);
        if (base == GRID_LIST) {
            box->setEditText(replace ? text : current);
            // In an editable box the inner line edit has the focus and gets the keys, so it is
            // filtered as well as the box.
            if (box->lineEdit())
                box->lineEdit()->installEventFilter(this);
        } else if (replace && !text.isEmpty()) {
            bool ok = false;
            const int n = text.toInt(&ok);
            if (ok)
                box->setCurrentIndex(n);
        }
        editor = box;
    } else {
        auto* line = new QLineEdit(viewport());
        line->setFrame(false);
        const int limit = m_cols[size_t(col)].limit;
        // For these kinds the limit counts characters. For a number column it goes to
        // ZQReadTypedNumber and MoneyType instead and does not stop the typing.
        if ((base == GRID_TEXT || base == GRID_PICK || base == GRID_PICK2) && limit > 0) {
            line->setMaxLength(limit);
            ZQTellWhenTooLong(line);
        }
        if (IsNumber(col))
            line->setAlignment(Qt::AlignRight);
        if (base == GRID_DATE || base == GRID_DATE_CHRISTIAN)
            line->setPlaceholderText(ZQRes(QStringLiteral("CTL_DATE_SHAPE")));
        if (base == GRID_PICK || base == GRID_PICK2)
            line->setTextMargins(0, 0, 20, 0);
        line->setText(replace ? text : current);
        // An edit opened on the old value has it selected, so the next key replaces it. One opened
        // by typing has just that character, and selecting it would let the second key wipe out
        // the first.
        if (!replace)
            line->selectAll();
        editor = line;
    }
    editor->installEventFilter(this);
    // Set before the widget is shown and focused: eventFilter recognises the editor's events by
    // these members.
    m_editor = editor;
    m_editCol = col;
    m_editRow = row;
    // CommitEdit compares with this, so leaving a cell as it was stores and reports nothing.
    m_editOriginal = current;
    setIndexWidget(idx, editor);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    UpdatePickButton();
    return true;
}

void CBInputListWnd::CloseEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editorKey = nullptr;
    const QModelIndex idx = m_model->index(m_editRow, m_editCol);
    // Asked before the editor is taken down, since afterwards the focus has already moved.
    const bool hadFocus = editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget());
    // Cleared before the widget is hidden: the focus loss that follows finds no open editor and
    // cannot commit again.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    if (auto* b = qobject_cast<QComboBox*>(editor); b && b->lineEdit())
        b->lineEdit()->removeEventFilter(this);
    if (idx.isValid() && indexWidget(idx) == editor)
        setIndexWidget(idx, nullptr); // deleted later by the view
    else
        editor->deleteLater();
    editor->hide();
    m_editCol = m_editRow = -1;
    // The grid takes the focus only if the editor had it, so an edit closed by code does not pull
    // the user out of another control.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    UpdatePickButton();
}

void CBInputListWnd::CancelEdit() { CloseEditor(); }

void CBInputListWnd::StoreByUser(int col, int row, const QString& value)
{
    if (row == GetRecordCount()) {
        m_pending.cells[col] = value;
        AppendRow();
    } else if (Row* r = RowAt(row)) {
        r->cells[col] = value;
        m_model->changed(row, col);
    }
}

bool CBInputListWnd::CommitEdit(bool notifyUser)
{
    // Closing the editor moves the focus, and handlers or the message box below can cause more
    // events; m_inCommit keeps these from starting a second commit inside the first.
    if (!m_editor || m_inCommit)
        return false;
    m_inCommit = true;
    // Copied because CloseEditor sets both members to -1.
    const int col = m_editCol, row = m_editRow;
    QString typed = EditorText();
    if (auto* b = qobject_cast<QComboBox*>(m_editor); b && b->isEditable()) {
        // A chosen entry gives its code; a typed code is kept as typed.
        const int i = b->findText(typed, Qt::MatchFixedString);
        // The match ignores case. If "Cash" is shown for code "01", typing "cash" stores "01",
        // while a text found in no entry is stored as typed.
        if (i >= 0 && b->itemData(i).isValid())
            typed = b->itemData(i).toString();
    }
    CloseEditor();
    bool ok = true;
    QString refusal;
    QString value = NormalizeForColumn(col, typed, &ok, &refusal);
    // Text, list and pick cells keep exactly what was typed; numbers, dates and choices take the
    // normalized form.
    if (BaseKind(col) != GRID_NUMBER_FLAG && BaseKind(col) != GRID_DATE && BaseKind(col) != GRID_DATE_CHRISTIAN &&
        BaseKind(col) != GRID_CHOICE)
        value = typed;
    const bool changed = ok && value != m_editOriginal && RowAt(row);
    // A number or date that cannot be read is refused: the cell keeps its value.
    if (changed) {
        m_editAccepted = true;
        StoreByUser(col, row, value);
        // Only an edit by the user is reported: first that the cell changed, then that it is
        // committed, so work done on the first notice is finished before the second.
        if (notifyUser) {
            QPointer<CBInputListWnd> self(this);
            Notify(GN_CELL_CHANGED, col, row);
            if (self)
                Notify(GN_CELL_COMMITTED, col, row);
            if (!self)
                return true;
        }
    } else if (!ok) {
        // The cell keeps its value and the cursor stays on it; the clerk is told why.
        m_editAccepted = false;
        if (notifyUser && !refusal.isEmpty()) {
            QPointer<CBInputListWnd> self(this);
            ZQUi().MessageBox(this, refusal, ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            if (!self)
                return false;
        }
    }
    m_inCommit = false;
    return changed;
}

void CBInputListWnd::ToggleCheck(int col, int row)
{
    if (!CanEditCell(col, row) || BaseKind(col) != GRID_CHECK)
        return;
    const bool on = GetData(col, row).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Stored at once, with no editor between; on the input row this already makes a new line. The
    // same two notices follow as after a typed edit.
    StoreByUser(col, row, checkText(!on));
    QPointer<CBInputListWnd> self(this);
    Notify(GN_CELL_CHANGED, col, row);
    if (self)
        Notify(GN_CELL_COMMITTED, col, row);
}

void CBInputListWnd::MoveTo(int col, int row)
{
    if (col < 0 || row < 0 || col >= GetColumnCount() || row >= m_model->rowCount())
        return;
    // This can commit an open edit and run the owner's handlers before it returns.
    setCurrentIndex(m_model->index(row, col)); // notifies through currentChanged
    scrollTo(m_model->index(row, col));
}

void CBInputListWnd::MoveOn(bool backwards)
{
    int col = GetSelectCol(), row = GetSelectRow();
    if (row < 0)
        return;
    // With columns 1 and 3 editable, going on from column 1 leads to column 3 and then to column 1
    // of the next row; backwards from there leads to column 3 of the row above. At either end of
    // the grid the cell stays where it is.
    const int n = GetColumnCount();
    if (backwards) {
        for (int c = col - 1; c >= 0; --c)
            if (IsColumnEditable(c))
                return MoveTo(c, row);
        if (row > 0)
            for (int c = n - 1; c >= 0; --c)
                if (IsColumnEditable(c))
                    return MoveTo(c, row - 1);
        return;
    }
    for (int c = col + 1; c < n; ++c)
        if (IsColumnEditable(c))
            return MoveTo(c, row);
    if (row + 1 < m_model->rowCount())
        MoveTo(FirstEditableCol(), row + 1);
}

void CBInputListWnd::DeleteRowByUser(int row)
{
    // In mode 2 the grid does not delete by itself; keyPressEvent asks the owner with
    // GN_DELETE_ASKED instead.
    if (!m_allowDelete || m_deleteMode == 2 || row < 0 || row >= GetRecordCount())
        return;
    const int col = std::max(0, GetSelectCol());
    DeleteRow(row);
    {
        Quiet q(m_quiet);
        // The current cell goes to the row that moved up. Deleting row 2 of 3 lines gives the
        // input row, now row 2, or without an input row the new last line, row 1.
        const int to = std::min(row, m_model->rowCount() - 1);
        if (to >= 0)
            setCurrentIndex(m_model->index(to, col));
    }
    QPointer<CBInputListWnd> self(this);
    // The row is the number the deleted line had; by now another row may stand there, or none.
    Notify(GN_ROW_DELETED, col, row);
    if (self)
        Notify(GN_ROWS_CHANGED, col, row);
    if (self)
        Notify(GN_TOTALS, col, row);
}

void CBInputListWnd::RequestPick()
{
    // An open editor's cell comes before the current one. The grid only passes the request on: the
    // owner opens the pick and writes its result.
    const int col = m_editor ? m_editCol : GetSelectCol();
    const int row = m_editor ? m_editRow : GetSelectRow();
    const int base = BaseKind(col);
    if ((base == GRID_PICK || base == GRID_PICK2) && CanEditCell(col, row))
        Notify(GN_PICK, col, row);
}

void CBInputListWnd::UpdatePickButton()
{
    if (!m_pickButton)
        return;
    const int col = m_editor ? m_editCol : GetSelectCol();
    const int row = m_editor ? m_editRow : GetSelectRow();
    const int base = BaseKind(col);
    if ((base != GRID_PICK && base != GRID_PICK2) || !CanEditCell(col, row)) {
        m_pickButton->hide();
        return;
    }
    // The button is placed by hand, so this has to run after each change that moves the cell:
    // scrolling, resizing, column widths, selection, opening or closing an editor.
    const QRect r = visualRect(m_model->index(row, col));
    if (!r.isValid()) {
        m_pickButton->hide();
        return;
    }
    const int w = std::min(20, r.height());
    // QRect::right() is the last pixel inside, hence the + 1: a cell from 100 to 179 with a button
    // of 20 puts it at 160 to 179.
    m_pickButton->setGeometry(r.right() - w + 1, r.top(), w, r.height());
    m_pickButton->show();
    // The editor is a sibling in the viewport and would otherwise cover the button.
    m_pickButton->raise();
}

// --- behaviour and look ----------------------------------------------------

void CBInputListWnd::ModifyStyle(unsigned remove, unsigned add, int)
{
    // Removal comes first, so a bit named in both arguments ends up set.
    m_style = (m_style & ~remove) | add;
    RefreshInputRow();
}

void CBInputListWnd::SetOtherCommandIcon(int icon)
{
    // Besides the picture, a nonzero value makes a click on a line's header send GN_ROW_COMMAND.
    m_commandIcon = icon;
    m_model->headers();
}

void CBInputListWnd::SetHeaderColor(unsigned colorRef)
{
    const QString c = XColorFromRef(colorRef).name();
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(c));
}

void CBInputListWnd::SetLineColor(unsigned colorRef)
{
    QPalette p = palette();
    // Colours every second line; the others keep the base colour.
    p.setColor(QPalette::AlternateBase, XColorFromRef(colorRef));
    setPalette(p);
    setAlternatingRowColors(true);
}

void CBInputListWnd::Redraw()
{
    // The signal also runs RoomForFigures over all cells, so a redraw can widen columns. An empty
    // grid has no index to name.
    if (m_model->rowCount() > 0 && GetColumnCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, GetColumnCount() - 1));
    viewport()->update();
}

// --- events ----------------------------------------------------------------

void CBInputListWnd::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Code moved the cell: the pick button follows, but no edit is committed and nothing is
    // reported.
    if (m_quiet) {
        UpdatePickButton();
        return;
    }
    QPointer<CBInputListWnd> self(this);
    // Leaving a cell ends its edit.
    if (m_editor && (m_editRow != current.row() || m_editCol != current.column())) {
        CommitEdit(true);
        if (!self)
            return;
    }
    UpdatePickButton();
    if (!previous.isValid() || !current.isValid())
        return;
    if (previous == current)
        return;
    // The cell's notice comes before the row's, which is sent only when the row differs.
    // GN_CELL_LEFT counts rows from 0 and GN_ROW_LEFT from 1: leaving row index 2 sends 2 and then
    // 3.
    Notify(GN_CELL_LEFT, previous.column(), previous.row());
    if (self && previous.row() != current.row())
        Notify(GN_ROW_LEFT, previous.column(), previous.row() + 1);
}

bool CBInputListWnd::event(QEvent* e)
{
    // Tab and Shift+Tab move between the cells, not to the next control.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // With Ctrl or Alt held, Tab is left to the usual handling.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

void CBInputListWnd::keyPressEvent(QKeyEvent* e)
{
    if (m_editor) {
        // A key comes back here in two ways: sent on by the code below, or typed into the editor
        // and passed up to its parent unused. In both cases sending it to the editor again would
        // repeat it without end.
        if (m_forwarding || e == m_editorKey) {
            // The editor had this key and did not take it.
            m_editorKey = nullptr;
            KeyLeftByEditor(e);
            return;
        }
        // Keys sent to the grid while an editor is open belong to the editor,
        // once: what it does not take comes back here, to the branch above.
        m_forwarding = true;
        QPointer<CBInputListWnd> self(this);
        QApplication::sendEvent(m_editor, e);
        // The key's way through the editor ended here: the editor's mark of
        // it must not be taken for a later key (one that reuses its address).
        if (self) {
            m_forwarding = false;
            m_editorKey = nullptr;
        }
        return;
    }
    const int col = GetSelectCol(), row = GetSelectRow();
    // Keys of the numeric pad carry a modifier of their own, which would make Ctrl+Delete there
    // fail the comparison below.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        MoveOn(false);
        return;
    case Qt::Key_Backtab:
        MoveOn(true);
        return;
    case Qt::Key_F2:
        StartEdit(col, row, QString(), false);
        return;
    case Qt::Key_F4:
        if (BaseKind(col) == GRID_LIST || BaseKind(col) == GRID_CHOICE) {
            if (StartEdit(col, row, QString(), false))
                if (auto* b = qobject_cast<QComboBox*>(m_editor))
                    b->showPopup();
        } else {
            RequestPick();
        }
        return;
    case Qt::Key_Space:
        if (BaseKind(col) == GRID_CHECK) {
            ToggleCheck(col, row);
            return;
        }
        // In other cells a space is ordinary text and starts an edit further down.
        break;
    case Qt::Key_Delete:
        if (mods == Qt::ControlModifier) {
            // In mode 0 a line is deleted by Ctrl+Delete alone and in mode 1 by plain Delete too,
            // while in mode 2 Ctrl+Delete only asks the owner.
            if (m_deleteMode == 0 || m_deleteMode == 1)
                DeleteRowByUser(row);
            else if (m_deleteMode == 2 && row >= 0 && row < GetRecordCount())
                Notify(GN_DELETE_ASKED, std::max(0, col), row);
            return;
        }
        if (m_deleteMode == 1)
            DeleteRowByUser(row);
        return;
    case Qt::Key_Escape:
        // Left unaccepted so that the surrounding form can react to it, for instance by closing.
        e->ignore();
        return;
    default:
        break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        if (BaseKind(col) == GRID_CHOICE) {
            // The typed character is not used: a choice has no text to type into, so its box opens
            // on the present value.
            StartEdit(col, row, QString(), false);
            return;
        }
        // Typing never searches or moves: it edits, or does nothing on a locked
        // cell (the owner told when it asked, to say why).
        if (!StartEdit(col, row, text, true) && m_lockedTyping && row >= 0 && row < GetRecordCount() && !IsColumnEditable(col))
            Notify(GN_LOCKED_TYPED, col, row);
        return;
    }
    QTableView::keyPressEvent(e);
}

// A key the open editor did not take: moving by pages or to the first or last
// line ends the edit and moves, as it would without an editor; anything else
// (function keys, shortcuts of the form) is left to the grid's owner.
void CBInputListWnd::KeyLeftByEditor(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const bool ends = (key == Qt::Key_Home || key == Qt::Key_End) && mods == Qt::ControlModifier;
    if (!page && !ends) {
        e->ignore();
        return;
    }
    QPointer<CBInputListWnd> self(this);
    CommitEdit(true);
    if (!self)
        return;
    // The move happens even if the value was refused, so the refusal must not hold back the next
    // Enter or Tab.
    m_editAccepted = true;
    QTableView::keyPressEvent(e);
}

bool CBInputListWnd::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == verticalHeader()->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int row = verticalHeader()->logicalIndexAt(me->position().toPoint());
        if (row >= 0 && row < GetRecordCount()) {
            if (m_editor)
                CommitEdit(true);
            const int col = std::max(0, GetSelectCol());
            MoveTo(col, row);
            if (m_commandIcon)
                Notify(GN_ROW_COMMAND, col, row);
        }
        // Swallows every press on the row headers, those past the last line too, so the header's
        // own row selection does not start.
        return true;
    }
    const bool fromEditor =
        m_editor && (watched == m_editor || (qobject_cast<QComboBox*>(m_editor) &&
                                             watched == static_cast<QComboBox*>(m_editor)->lineEdit()));
    if (!fromEditor)
        return QTableView::eventFilter(watched, e);
    if (e->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(e);
        // A list's own popup and our pick button do not end the edit.
        if (fe->reason() == Qt::PopupFocusReason || m_inCommit)
            return false;
        QWidget* to = QApplication::focusWidget();
        // Focus moving within the editor or to the grid itself is not leaving; the grid's own key
        // handling decides then.
        if (to && (to == m_editor || m_editor->isAncestorOf(to) || to == this))
            return false;
        if (auto* box = qobject_cast<QComboBox*>(m_editor);
            box && (box->view()->isVisible() || (to && box->view()->window()->isAncestorOf(to))))
            return false; // the list's own pop-up
        const int col = m_editCol, row = m_editRow;
        QPointer<CBInputListWnd> self(this);
        CommitEdit(true);
        // The current cell did not move, so currentChanged will not report the leaving and it is
        // done here.
        if (self)
            Notify(GN_CELL_LEFT, col, row);
        return false;
    }
    if (e->type() == QEvent::KeyRelease)
        m_editorKey = nullptr;
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // Remembered so that keyPressEvent can tell this same event when the editor leaves it unused
    // and it passes up to the grid.
    m_editorKey = ke;
    auto* box = qobject_cast<QComboBox*>(m_editor);
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = ke->key() == Qt::Key_Backtab;
        const int col = m_editCol, row = m_editRow;
        QPointer<CBInputListWnd> self(this);
        CommitEdit(true);
        if (!self)
            return true;
        // After a refused value the cell stays current, and the flag is set again so that the next
        // Enter or Tab can move on.
        if (m_editAccepted) {
            // Row and column in one number: row 3, column 2 gives 30002. If it is the same after
            // MoveOn, no move took place and currentChanged sent no GN_CELL_LEFT.
            const int before = GetSelectRow() * 10000 + GetSelectCol();
            MoveOn(back);
            if (self && GetSelectRow() * 10000 + GetSelectCol() == before)
                Notify(GN_CELL_LEFT, col, row); // nowhere to go: the edit ended here
        } else {
            m_editAccepted = true;
        }
        return true;
    }
    case Qt::Key_Escape:
        CancelEdit();
        // Taken here, so the first Escape ends only the edit; a second one reaches the form.
        return true;
    case Qt::Key_F4:
        if (box)
            box->showPopup();
        else
            RequestPick();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // In a box these keys walk through its entries.
        if (box)
            return false;
        const int col = m_editCol;
        const int row = m_editRow + (ke->key() == Qt::Key_Up ? -1 : 1);
        QPointer<CBInputListWnd> self(this);
        CommitEdit(true);
        if (self)
            MoveTo(col, std::clamp(row, 0, m_model->rowCount() - 1));
        return true;
    }
    default:
        return false;
    }
}

void CBInputListWnd::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    // The base class has already made the clicked cell current, so a single click both selects the
    // cell and flips its check.
    if (e->button() == Qt::LeftButton && at.isValid() && at == currentIndex() && BaseKind(at.column()) == GRID_CHECK)
        ToggleCheck(at.column(), at.row());
}

void CBInputListWnd::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!at.isValid())
        return;
    // The presses of a double-click are for ToggleCheck; handling it here as well would open an
    // edit or send a row command for a check.
    if (BaseKind(at.column()) == GRID_CHECK)
        return;
    if (CanEditCell(at.column(), at.row())) {
        StartEdit(at.column(), at.row(), QString(), false);
        return;
    }
    // On a cell that cannot be edited a double-click is a command for the line; the input row is
    // no line yet and sends none.
    if (at.row() < GetRecordCount())
        Notify(GN_ROW_COMMAND, at.column(), at.row());
}

void CBInputListWnd::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    UpdatePickButton();
}

void CBInputListWnd::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    UpdatePickButton();
}
