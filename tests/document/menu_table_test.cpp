/*
 * Pins down how TMenuTable behaves from the outside: appending, swapping neighbours, deleting, the
 * kMaxMenus limit, indices out of range and the choice of the loader folder. Many cases start from
 * TableOf, change the table and compare the order through Titles, which reads only the entries
 * below count(). TableOf gives every entry its lower-cased title as command, so a command parted
 * from its title can be noticed. The two parameterised suites build a fresh table for each
 * parameter, so no case depends on another.
 */
#include "document/menu_table.h"

#include "tests/document/qt_printers.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace tarnwick {
namespace {

// The live titles, in order: the one view of a table every case compares.
QStringList Titles(const TMenuTable& table) {
    QStringList titles;
    for (int i = 0; i < table.count(); ++i) {
        titles.append(table.At(i).title);
    }
    return titles;
}

// For A, B, C the commands are a, b, c. A test can derive the expected command from the title and
// needs no second list kept in step.
TMenuTable TableOf(const QStringList& titles) {
    TMenuTable table;
    table.SetLoader(QStringLiteral("D:\\"));
    for (const QString& title : titles) {
        table.Append(title, title.toLower());
    }
    return table;
}

const QStringList kABC = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

TEST(MenuTable, StartsEmptyWithoutLoader) {
    const TMenuTable table;
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.loaderSet());
    EXPECT_TRUE(table.loaderDir().isEmpty());
}

TEST(MenuTable, AppendAddsAtTheEndAndKeepsDuplicateAndEmptyTitles) {
    TMenuTable table = TableOf(kABC);
    // Append returns the index of the new entry: with A, B, C at 0 to 2 the next two get 3 and 4.
    EXPECT_EQ(table.Append(QStringLiteral("A"), QStringLiteral("x")), 3);
    EXPECT_EQ(table.Append(QString(), QString()), 4);
    EXPECT_EQ(Titles(table), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("C"), QStringLiteral("A"), QString()}));
    // The second A has its own command and the first keeps "a", so equal titles are neither merged
    // nor overwritten.
    EXPECT_EQ(table.At(3).command, QStringLiteral("x"));
    EXPECT_EQ(table.At(0).command, QStringLiteral("a"));
}

TEST(MenuTable, MovesExchangeBothFields) {
    TMenuTable table = TableOf(kABC);
    // MoveUp(1) swaps B with A, giving B, A, C. MoveDown(1) then swaps A with C, giving B, C, A.
    table.MoveUp(1);
    EXPECT_EQ(Titles(table),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    table.MoveDown(1);
    EXPECT_EQ(Titles(table),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // A has gone from slot 0 to slot 2 in two swaps, and its command must have come along.
    EXPECT_EQ(table.At(2).command, QStringLiteral("a"));
    EXPECT_EQ(table.count(), 3);
}

struct DeleteCase {
    int index;
    QStringList remaining;
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside DeleteCase. The
// leading :: picks the QStringList printer at global scope.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << "delete " << c.index << " leaves ";
    ::PrintTo(c.remaining, os);
}

class MenuTableDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(MenuTableDelete, ClosesTheGap) {
    TMenuTable table = TableOf(kABC);
    table.Delete(GetParam().index);
    EXPECT_EQ(Titles(table), GetParam().remaining);
    // Titles alone would not show commands left in their old slots, so each pair is checked after
    // the shift.
    for (int i = 0; i < table.count(); ++i) {
        EXPECT_EQ(table.At(i).command, table.At(i).title.toLower()) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FromThree, MenuTableDelete,
                         testing::Values(DeleteCase{0, {QStringLiteral("B"), QStringLiteral("C")}},
                                         DeleteCase{1, {QStringLiteral("A"), QStringLiteral("C")}},
                                         DeleteCase{2,
                                                    {QStringLiteral("A"), QStringLiteral("B")}}));

TEST(MenuTable, DeletingTheOnlyEntryEmptiesTheTableForTheNextAppend) {
    TMenuTable table = TableOf({QStringLiteral("A")});
    table.Delete(0);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.At(0).title, QString()) << "a deleted entry must not be readable";
    // Index 0 again: the deletion has lowered the count that decides where an entry is added.
    EXPECT_EQ(table.Append(QStringLiteral("D"), QStringLiteral("d")), 0);
    EXPECT_EQ(Titles(table), QStringList{QStringLiteral("D")});
}

TEST(MenuTable, FullTableRefusesAnotherEntry) {
    TMenuTable table;
    for (int i = 0; i < kMaxMenus; ++i) {
        // ASSERT stops at the first wrong index instead of reporting every later one too.
        ASSERT_EQ(table.Append(QString::number(i), QString()), i);
    }
    EXPECT_TRUE(table.isFull());
    EXPECT_EQ(table.Append(QStringLiteral("100th"), QString()), -1);
    EXPECT_EQ(table.count(), kMaxMenus);
    // Titles count from 0, so "98" in the last slot means a limit of 99 entries, and the hundredth
    // append is the one refused with -1.
    EXPECT_EQ(table.At(kMaxMenus - 1).title, QStringLiteral("98"));
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct OutOfRangeCase {
    const char* name;
    std::function<void(TMenuTable&)> operation;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuTableOutOfRange : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(MenuTableOutOfRange, ChangesNothing) {
    TMenuTable table = TableOf(kABC);
    table.Delete(2); // leaves a stale copy of C in slot 2, outside the live range
    GetParam().operation(table);
    EXPECT_EQ(Titles(table), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(table.At(0).command, QStringLiteral("a"));
}

// A and B are live here, so 0 and 1 are the valid indices and 2 is the first one past the end.
// MoveUp(0) and MoveDown(1) name live entries but have no neighbour to swap with.
INSTANTIATE_TEST_SUITE_P(
    Indices, MenuTableOutOfRange,
    testing::Values(
        OutOfRangeCase{"MoveUpFirst", [](TMenuTable& t) { t.MoveUp(0); }},
        OutOfRangeCase{"MoveUpPastEnd", [](TMenuTable& t) { t.MoveUp(2); }},
        OutOfRangeCase{"MoveUpNegative", [](TMenuTable& t) { t.MoveUp(-1); }},
        OutOfRangeCase{"MoveDownLast", [](TMenuTable& t) { t.MoveDown(1); }},
        OutOfRangeCase{"MoveDownNegative", [](TMenuTable& t) { t.MoveDown(-1); }},
        OutOfRangeCase{"ReplacePastEnd",
                       [](TMenuTable& t) { t.Replace(2, QStringLiteral("X"), QString()); }},
        OutOfRangeCase{"ReplaceLastSlot",
                       [](TMenuTable& t) { t.Replace(kMaxMenus, QStringLiteral("X"), QString()); }},
        OutOfRangeCase{"DeletePastEnd", [](TMenuTable& t) { t.Delete(2); }},
        OutOfRangeCase{"DeleteNegative", [](TMenuTable& t) { t.Delete(-1); }},
        OutOfRangeCase{"DeleteHuge", [](TMenuTable& t) { t.Delete(INT_MAX); }}),
    [](const testing::TestParamInfo<OutOfRangeCase>& info) { return info.param.name; });

TEST(MenuTable, AtOutsideTheLiveEntriesIsEmpty) {
    TMenuTable table = TableOf(kABC);
    table.Delete(2);
    // Index 2 is the slot C was deleted from; the others lie below the range, at the capacity and
    // at the largest int.
    for (int index : {-1, 2, kMaxMenus, INT_MAX}) {
        EXPECT_TRUE(table.At(index).title.isEmpty()) << "index " << index;
        EXPECT_TRUE(table.At(index).command.isEmpty()) << "index " << index;
    }
}

TEST(MenuTable, LoaderIsChosenOnce) {
    TMenuTable table;
    table.SetLoader(QStringLiteral("D:\\boot\\"));
    // The second call is ignored, so the first folder stays.
    table.SetLoader(QStringLiteral("E:\\"));
    EXPECT_TRUE(table.loaderSet());
    EXPECT_EQ(table.loaderDir(), QStringLiteral("D:\\boot\\"));
}

} // namespace
} // namespace tarnwick
