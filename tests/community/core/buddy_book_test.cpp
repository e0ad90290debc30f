/*
 * Feeds status messages to a BuddyBook and checks the entries, tips, alerts and sorted rows it
 * derives, then the menu lines built from an entry. Time is passed to Apply as a plain number, so
 * the quiet period after a log-in is tested without waiting. Entries are found by name without
 * regard to case, and a later status for the same buddy updates the existing entry.
 */
#include <gtest/gtest.h>

#include "community/core/buddy_book.h"
#include "community/core/buddy_menu.h"
#include "protocol/message_lines.h"

namespace {

// A parse failure is only recorded here, and the message is still returned, so the calling test
// goes on.
CQZMessage Status(std::string_view fields)
{
    CQZMessage message;
    EXPECT_TRUE(ParseMessageLine("187 \"\" " + std::string(fields), message)) << fields;
    return message;
}

std::vector<std::string> RowNames(const BuddyBook& book)
{
    std::vector<std::string> names;
    for (const BuddyRow& row : book.Rows())
        names.push_back(row.kind == BuddyRow::kOnlineHeader    ? "[Online]"
                        : row.kind == BuddyRow::kOfflineHeader ? "[Offline]"
                                                               : row.entry->name);
    return names;
}

} // namespace

TEST(BuddyBook, StatusesCreateAndUpdateEntriesInPlace)
{
    BuddyBook book;
    EXPECT_EQ(book.Apply(Status("S=1"), 0).entry, nullptr) << "no N";
    EXPECT_TRUE(book.Entries().empty());

    // The returned pointer is kept on purpose: the second status must update this same object, so
    // the later checks read its new state through the old pointer.
    const BuddyEntry* ann = book.Apply(Status("N=Ann S=1 T0=Main I0=12 T1=Side I1=x7 O0=Cup Y0=44"), 0).entry;
    ASSERT_NE(ann, nullptr);
    EXPECT_TRUE(ann->online);
    ASSERT_EQ(ann->tables.size(), 2u);
    EXPECT_EQ(ann->tables[0].name, "Main");
    EXPECT_EQ(ann->tables[0].id, 12);
    EXPECT_EQ(ann->tables[1].id, 0) << "an id that is not a number reads as 0";
    EXPECT_TRUE(ann->hasTourneys);
    EXPECT_EQ(ann->tourneys[0].id, 44);

    // Same buddy, other case: the entry is updated, its tables emptied and refilled.
    const BuddyEntry* again = book.Apply(Status("N=ANN S=0 T0=Main"), 0).entry;
    EXPECT_EQ(again, ann);
    EXPECT_EQ(book.Entries().size(), 1u);
    EXPECT_FALSE(ann->online);
    EXPECT_FALSE(ann->hasTables) << "T0 without I0 ends the list at once";
    EXPECT_FALSE(ann->hasTourneys);
    EXPECT_EQ(ann->name, "Ann") << "the first spelling stays";
}

TEST(BuddyBook, TableListEndsAtTheFirstMissingId)
{
    BuddyBook book;
    // T1 has no I1, so reading stops after table a and the complete pair T2/I2 is never reached.
    // Tourneys are numbered from 0 in the same way, so O1/Y1 alone count for nothing.
    const BuddyEntry* e = book.Apply(Status("N=b S=2 T0=a I0=1 T1=b T2=c I2=3 O1=x Y1=2"), 0).entry;
    ASSERT_EQ(e->tables.size(), 1u);
    EXPECT_FALSE(e->hasTourneys) << "O0/Y0 absent: no tourneys even though O1/Y1 exist";
    EXPECT_TRUE(e->online) << "S of 2 is online";
}

TEST(BuddyBook, StatesReadAsDecimal)
{
    // Any number above zero means online. A leading space is skipped, text or a missing field
    // reads as offline, and 99999999999, too large for 32 bits, must not wrap round to an offline
    // value.
    for (const auto& [s, online] : std::vector<std::pair<const char*, bool>>{{"S=1", true},
                                                                             {"S=12", true},
                                                                             {"S=0", false},
                                                                             {"S=-3", false},
                                                                             {"S=abc", false},
                                                                             {"", false},
                                                                             {"S=\" 7\"", true},
                                                                             {"S=99999999999", true}}) {
        BuddyBook book;
        EXPECT_EQ(book.Apply(Status(std::string("N=x ") + s), 0).entry->online, online) << s;
    }
}

TEST(BuddyBook, TipsCountTablesAndTourneys)
{
    BuddyBook book;
    // All these statuses go to one entry, so each tip also shows that nothing is left over from
    // the status before: the second has no table although the first named one.
    const auto tip = [&](std::string_view fields) { return book.Apply(Status(fields), 0).entry->tip; };
    // An offline buddy's tip leaves out the table even though the status carries it.
    EXPECT_EQ(tip("N=Al S=0 T0=a I0=1"), "'Al' is offline\n\nRight-click for more info...");
    EXPECT_EQ(tip("N=Al S=1"), "'Al' is online\n\nRight-click for more info...");
    EXPECT_EQ(
        tip("N=Al S=1 T0=a I0=1 O0=c Y0=1"),
        "'Al' is online\n -  Playing at a table\n -  Registered for a tournament\n\nRight-click for more info...");
    EXPECT_EQ(tip("N=Al S=1 T0=a I0=1 T1=b I1=2 O0=c Y0=1 O1=d Y1=2"),
              "'Al' is online\n -  Playing at 2 tables\n -  Registered for 2 tournaments\n\nRight-click for more "
              "info...");
}

TEST(BuddyBook, RowsGroupOnlineFirstByLowerCasedName)
{
    BuddyBook book;
    for (const char* fields : {"N=zed S=1", "N=Bob S=0", "N=alice S=1", "N=Carl S=1", "N=adam S=0"})
        book.Apply(Status(fields), 0);
    // Plain byte order would put Carl before alice, because capitals sort first. Comparing
    // lower-cased names gives alice, Carl, zed, and the same holds for adam and Bob.
    EXPECT_EQ(RowNames(book),
              (std::vector<std::string>{"[Online]", "alice", "Carl", "zed", "[Offline]", "adam", "Bob"}));
    EXPECT_TRUE(book.Remove("CARL"));
    EXPECT_FALSE(book.Remove("carl"));
    EXPECT_EQ(book.Find("Carl"), nullptr);
    ASSERT_NE(book.Find("ALICE"), nullptr);
}

TEST(BuddyBook, QuietTimeAfterEachLogIn)
{
    BuddyBook book;
    // Before any log-in every arrival is announced, once.
    EXPECT_EQ(book.Apply(Status("N=Ann S=1"), 100).alert, "'Ann' is now online");
    EXPECT_EQ(book.Apply(Status("N=Ann S=1"), 200).alert, "") << "already online";

    // The quiet time covers 5000 after the log-in, its last moment included: with a log-in at
    // 1000, arrivals at 6000 are silent and one at 6001 is announced.
    book.MuteAfterLogin(1000);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(book.Apply(Status(std::string("N=") + name + " S=1"), 1000 + 5000).alert, "") << name;
    EXPECT_EQ(book.Apply(Status("N=Bert S=1"), 6001).alert, "'Bert' is now online");
    // Going offline raises no alert. It is needed here so that Bert's return at 14000 is a real
    // arrival, kept silent only by the second log-in.
    EXPECT_EQ(book.Apply(Status("N=Bert S=0"), 6002).alert, "");

    book.MuteAfterLogin(10000); // a second log-in in the same run
    EXPECT_EQ(book.Apply(Status("N=Bert S=1"), 14000).alert, "");
    EXPECT_EQ(book.Apply(Status("N=Cleo S=1"), 15001).alert, "'Cleo' is now online");
}

TEST(BuddyBook, PrivacyChoiceSendsOnlyOnChange)
{
    BuddyBook book;
    // SetPrivacy sets the starting value. ChoosePrivacy returns true only when the choice differs
    // from the stored one, and then stores it, so repeating a choice sends nothing.
    book.SetPrivacy(false);
    EXPECT_FALSE(book.ChoosePrivacy(false));
    EXPECT_TRUE(book.ChoosePrivacy(true));
    EXPECT_TRUE(book.PrivacyAll());
    EXPECT_FALSE(book.ChoosePrivacy(true));
}

TEST(BuddyMenu, LinesForTablesAndTourneys)
{
    BuddyBook book;
    const BuddyEntry* e =
        book.Apply(Status("N=A&B S=1 T0=t0 I0=10 T1=\"R&D\" I1=11 T2=t2 I2=12 T3=t3 I3=13 T4=t4 I4=14 T5=t5 I5=15 "
                          "O0=Cup Y0=7"),
                   0)
            .entry;
    // Only table 11 has known stakes. For the others the false result leaves the brackets out of
    // the line.
    const auto stakes = [](int32_t id, std::string& s, std::string& t) {
        if (id != 11)
            return false;
        s = "$1/$2";
        t = "NL";
        return true;
    };
    const std::vector<BuddyMenuLine> lines = BuildBuddyMenu(*e, stakes);
    std::vector<std::string> texts;
    // Flattens a line to id, state mark and text, with a tilde for disabled, so that one
    // comparison covers all of them.
    for (const BuddyMenuLine& line : lines)
        texts.push_back(line.separator ? "--" : std::to_string(line.id) + (line.disabled ? "~" : " ") + line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "188 Remove 'A&&B' from buddy list",
                         "--",
                         "0~A&&B is playing at 6 tables: ",
                         "189 Watch table 't0'",
                         "190 Watch table 'R&&D' ($1/$2 NL)",
                         "191 Watch table 't2'",
                         "192 Watch table 't3'",
                         "193 Watch table 't4'",
                         "--",
                         "0~A&&B is registered for 1 tourney: ",
                         "196 View tourney 'Cup'",
                     }));
}

TEST(BuddyMenu, OfflineBuddyOffersNoTables)
{
    BuddyBook book;
    const BuddyEntry* e = book.Apply(Status("N=x S=0 T0=t I0=1"), 0).entry;
    // An empty stakes function is accepted. The status names a table, but for an offline buddy
    // only the remove line is built.
    const std::vector<BuddyMenuLine> lines = BuildBuddyMenu(*e, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, kBuddyRemoveCommand);
    const BuddyEntry* one = book.Apply(Status("N=y S=1 T0=t I0=1"), 0).entry;
    // Index 2 is the heading, after the remove line and a separator. A single table takes the
    // singular form.
    EXPECT_EQ(BuildBuddyMenu(*one, {})[2].text, "y is playing at 1 table: ");
}
