// Style sheets and message catalogs that are no plain files of a sane size: each is refused
// with a report naming it, at once, and what asked for it goes on without it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ZorMsgCatalog.h"
#include "ZorSYPStyleSheet.h"
#include "ZorTemplateTestSupport.h"

namespace {

enum class Hostile { Fifo, LinkToDevZero, LargerThanTheLimit };

struct HostileCase {
  const char* label;
  Hostile kind;
  const char* problem;  // follows the file's name in the report
};

void PrintTo(const HostileCase& iCase, std::ostream* ioOut) {
  *ioOut << iCase.label;
}

bool Make(Hostile iKind, const std::string& iPath) {
  switch (iKind) {
    case Hostile::Fifo:
      return mkfifo(iPath.c_str(), 0644) == 0;
    case Hostile::LinkToDevZero:
      return symlink("/dev/zero", iPath.c_str()) == 0;
    case Hostile::LargerThanTheLimit: {
      // Sparse: 17 MB long, next to nothing on disk.
      const int fd = open(iPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return false;
      const bool sized = ftruncate(fd, off_t{17} << 20) == 0;
      close(fd);
      return sized;
    }
  }
  return false;
}

class ZorHostileResourceFile : public ZorTemplateTest,
                               public ::testing::WithParamInterface<HostileCase> {
 protected:
  // A read that blocks fails the test instead of hanging it.
  void SetUp() override {
    ZorTemplateTest::SetUp();
    alarm(30);
  }
  void TearDown() override {
    alarm(0);
    ZorTemplateTest::TearDown();
  }
};

TEST_P(ZorHostileResourceFile, IsRefusedWithAReportAndNeverRead) {
  const HostileCase& c = GetParam();
  ASSERT_TRUE(Make(c.kind, resources.File("stylesheets/T.sypstyle")));
  ASSERT_TRUE(Make(c.kind, resources.File("msgcatalog/ZorTstPanelVID.zmsg")));

  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  panel->SetCustomStyle("T.sypstyle", "Std", "");
  EXPECT_EQ(E_FAIL, panel->EnsureTemplate());
  EXPECT_EQ(0, panel->GetChildCount());
  EXPECT_FALSE(ZorSYPStyleSheet::Load("T.sypstyle"));

  EXPECT_EQ("Panel",
            ZorMsgCatalog::BuildMessage("ZorTstPanelVID", "Title", nullptr, 0, "Panel").Std());
  EXPECT_EQ("Panel",
            ZorMsgCatalog::BuildMessage("ZorTstPanelVID", "Title", nullptr, 0, "Panel").Std());
  ZorUnicodeString text;
  EXPECT_FALSE(ZorMsgCatalog::Lookup("ZorTstPanelVID", "Title", text));

  EXPECT_EQ((std::vector<std::string>{
                std::string("style sheet \"T.sypstyle\" ") + c.problem,
                "style sheet \"T.sypstyle\" was refused when read; its template is not built",
                std::string("message catalog \"ZorTstPanelVID\" ") + c.problem,
                "message catalog \"ZorTstPanelVID\" was refused when read; the default text is "
                "used"}),
            checks.Texts());
}

const HostileCase kHostileFiles[] = {
    {"Fifo", Hostile::Fifo, "is not a regular file"},
    {"LinkToDevZero", Hostile::LinkToDevZero, "is not a regular file"},
    {"LargerThanTheLimit", Hostile::LargerThanTheLimit, "is larger than 16 MB"},
};

INSTANTIATE_TEST_SUITE_P(Table, ZorHostileResourceFile, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& iInfo) { return std::string(iInfo.param.label); });

}  // namespace
