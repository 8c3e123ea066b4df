/*
 * Tests the parsing of localized text lines and the lookup built on it. The parser tests call
 * parseLine and parse directly; the lookup tests write files to a temporary directory, point the
 * shared FileUtils there and read through get, which falls back to the default its caller passes.
 * Language, loaded texts and search paths are shared by the whole process, so the fixture resets
 * them before and after each test.
 */
#include "ContentPaths.h"

#include "data/LocalizedText.h"
#include "stage/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct LineCase {
    const char* line;
    // Key and text, or nullopt when the line must be skipped.
    std::optional<std::pair<std::string, std::string>> expected;
};

TEST(LocalizedTextParser, ReadsOrSkipsEachLine)
{
    // Quotes inside the text stay in it, and the closing semicolon may be missing. In a raw
    // string, a backslash followed by n is two characters, as in a file; the parser must turn them
    // into one line break.
    const LineCase cases[] = {
        {R"("CLOSE" = "Close";)", std::make_pair("CLOSE", "Close")},
        {"\t\"KM\" = \"KM\";  \t", std::make_pair("KM", "KM")},
        {R"("A"= "no blank before the equals sign";)", std::make_pair("A", "no blank before the equals sign")},
        {R"("EMPTY" = "";)", std::make_pair("EMPTY", "")},
        {R"("MATH" = "2 + 2 = 4";)", std::make_pair("MATH", "2 + 2 = 4")},
        {R"("QUOTED" = "say "hi"";)", std::make_pair("QUOTED", "say \"hi\"")},
        {R"("NOSEMI" = "no semicolon")", std::make_pair("NOSEMI", "no semicolon")},
        {"\"CRLF\" = \"windows\";\r", std::make_pair("CRLF", "windows")},
        {R"("LINES" = "one\ntwo\nthree";)", std::make_pair("LINES", "one\ntwo\nthree")},
        {R"("FMT" = "WEEK %d, DAY %d";)", std::make_pair("FMT", "WEEK %d, DAY %d")},
        // Skipped whole: comment markers anywhere, even inside the text.
        {R"(// "CLOSE" = "Close";)", std::nullopt},
        {R"("URL" = "see https://example.org";)", std::nullopt},
        {R"("C" = "a /* b";)", std::nullopt},
        {R"("D" = "a */ b";)", std::nullopt},
        // Skipped: no equals sign, or nothing to key it by.
        {R"("CLOSE" "Close";)", std::nullopt},
        {"", std::nullopt},
        {R"( = "orphan";)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LocalizedText::parseLine(c.line), c.expected);
    }
}

TEST(LocalizedTextParser, FirstLineOfAKeyWins)
{
    auto table = LocalizedText::parse("\"K\" = \"first\";\n\"K\" = \"second\";\n\"L\" = \"other\";");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table["K"], "first");
    EXPECT_EQ(table["L"], "other");
}

TEST(LocalizedTextParser, CommentedFirstLineDoesNotHideTheNext)
{
    // The comment marker makes the parser drop the first line whole, so it never claims K and the
    // second line supplies the text.
    auto table = LocalizedText::parse("\"K\" = \"a // b\";\n\"K\" = \"kept\";\n");
    EXPECT_EQ(table["K"], "kept");
}

class LocalizedTextLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs side by side out of each other's files.
        m_dir = fs::temp_directory_path() / ("velora-texts-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        auto& files = stage::FileUtils::shared();
        m_savedPaths = files.getSearchPaths();
        files.setSearchPaths({m_dir.string()});
        files.purgeCachedEntries();
        LocalizedText::setLanguage(stage::LanguageType::English);
        // Drops the texts of an earlier test. The file is read later, at a get, so a test can
        // still write it after this.
        LocalizedText::reload();
    }
    void TearDown() override
    {
        auto& files = stage::FileUtils::shared();
        // The old paths come back before the reload, so later tests do not look in the directory
        // removed below.
        files.setSearchPaths(m_savedPaths);
        files.purgeCachedEntries();
        LocalizedText::setLanguage(stage::LanguageType::English);
        LocalizedText::reload();
        fs::remove_all(m_dir);
    }
    void write(const std::string& name, const std::string& content)
    {
        // The temporary stream is destroyed at the end of the statement, so the file is closed
        // before the purge. Binary mode keeps the bytes as given.
        std::ofstream(m_dir / name, std::ios::binary) << content;
        stage::FileUtils::shared().purgeCachedEntries();
    }

    fs::path m_dir;
    std::vector<std::string> m_savedPaths;
};

TEST_F(LocalizedTextLookup, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "Close");
    EXPECT_EQ(LocalizedText::get("RUN_HEADER", "WEEK %d DAY %d"), "WEEK %d DAY %d");
}

TEST_F(LocalizedTextLookup, ReadsTheFileOfTheLanguage)
{
    write("LocalizedEn.txt", "\"CLOSE\" = \"Close it\";\n");
    write("LocalizedFr.txt", "\"CLOSE\" = \"Fermer\";\n");
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "Close it");
    // Changing the language is enough to switch files; the test needs no reload.
    LocalizedText::setLanguage(stage::LanguageType::French);
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "Fermer");
    EXPECT_EQ(LocalizedText::get("NOT_THERE", "Default"), "Default");
}

TEST_F(LocalizedTextLookup, LanguageWithoutAFileOfItsOwnReadsEnglish)
{
    write("LocalizedEn.txt", "\"CLOSE\" = \"Close it\";\n");
    LocalizedText::setLanguage(stage::LanguageType::Hungarian);
    EXPECT_EQ(LocalizedText::fileNameForLanguage(stage::LanguageType::Hungarian), "LocalizedEn.txt");
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "Close it");
}

TEST_F(LocalizedTextLookup, FileIsReadOnceAndKept)
{
    write("LocalizedEn.txt", "\"CLOSE\" = \"first read\";\n");
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "first read");
    // write also purges the FileUtils cache, so the old text below can only come from the texts
    // already loaded.
    write("LocalizedEn.txt", "\"CLOSE\" = \"changed later\";\n");
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "first read");
}

TEST_F(LocalizedTextLookup, MalformedFileKeepsDefaultsForWhatItCannotRead)
{
    std::string content = "garbage without equals\n";
    // Pushed on its own, because a zero byte inside a literal would end the string there.
    content.push_back('\0');
    content += "\xff\xfe binary\n\"OK\" = \"fine\";";
    write("LocalizedEn.txt", content);
    EXPECT_EQ(LocalizedText::get("OK", "x"), "fine");
    EXPECT_EQ(LocalizedText::get("CLOSE", "Close"), "Close");
}

TEST(LocalizedTextFiles, FileNamesPerLanguage)
{
    // Dutch has no file of its own and gets the English name.
    const std::pair<stage::LanguageType, const char*> cases[] = {
        {stage::LanguageType::English, "LocalizedEn.txt"},  {stage::LanguageType::Chinese, "LocalizedCn.txt"},
        {stage::LanguageType::French, "LocalizedFr.txt"},   {stage::LanguageType::Italian, "LocalizedIt.txt"},
        {stage::LanguageType::German, "LocalizedDe.txt"},   {stage::LanguageType::Spanish, "LocalizedSp.txt"},
        {stage::LanguageType::Russian, "LocalizedRu.txt"},  {stage::LanguageType::Korean, "LocalizedKr.txt"},
        {stage::LanguageType::Japanese, "LocalizedJp.txt"}, {stage::LanguageType::Portuguese, "LocalizedPt.txt"},
        {stage::LanguageType::Dutch, "LocalizedEn.txt"},
    };
    for (auto& [language, name] : cases)
        EXPECT_EQ(LocalizedText::fileNameForLanguage(language), name);
}

} // namespace
