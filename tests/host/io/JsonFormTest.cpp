/*
 * Pins down how plain structs are written as JSON and read back through the member lists they
 * declare. Two sample structs cover the supported kinds of field, and the tests compare exact
 * text, round trips, defaults and error messages. A failed read or write yields an empty optional,
 * with the path of the offending field in the error text. The exact layout and messages are part
 * of what is tested, so changing either in the code means changing the strings here.
 */
#include "host/io/JsonForm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The values are negative and have a gap between them, so code that used a value as an index or
// only checked a range would be caught.
#define SHADE(X) X(Dark, -2) X(Light, 7)
HOST_NAMED_ENUM(Shade, int, SHADE)
#undef SHADE

struct Inner {
  int a = 1;
  std::optional<std::string> note;
  // Pairs each JSON name with a member pointer. The order of the tuple is the order in which the
  // fields are written.
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("a", &Inner::a), host::JsonMember("note", &Inner::note)};
  }
};

// Most defaults differ from a zero value, so a field that reading wrongly cleared shows up against
// its default.
struct Outer {
  bool flag = false;
  int count = 3;
  std::int64_t big = 0;
  float ratio = 0.5f;
  std::string name = "x";
  Shade shade = Shade::Light;
  std::vector<int> list;
  std::optional<std::vector<std::string>> texts;
  std::array<Shade, 2> pair{Shade::Dark, Shade::Dark};
  std::array<bool, 2> lines{true, true};
  std::map<int, int> byStage;
  std::vector<Inner> inners;
  Inner inner;
  // Only `lines` is marked KeepsDefault: a null there leaves {true, true} in place, while a null
  // for `pair`, the other fixed array, is an error. `texts` is optional, so null is a real value
  // for it.
  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("flag", &Outer::flag),
                      host::JsonMember("count", &Outer::count),
                      host::JsonMember("big", &Outer::big),
                      host::JsonMember("ratio", &Outer::ratio),
                      host::JsonMember("name", &Outer::name),
                      host::JsonMember("shade", &Outer::shade),
                      host::JsonMember("list", &Outer::list),
                      host::JsonMember("texts", &Outer::texts),
                      host::JsonMember("pair", &Outer::pair),
                      host::JsonMember("lines", &Outer::lines, host::JsonNull::KeepsDefault),
                      host::JsonMember("byStage", &Outer::byStage),
                      host::JsonMember("inners", &Outer::inners),
                      host::JsonMember("inner", &Outer::inner)};
  }
};

TEST(JsonFormTest, WritesTheIndentedLayoutInDeclarationOrder) {
  Outer o;
  o.flag = true;
  // This is 2^53 + 1, which a double cannot hold; passing through one would change the last digit.
  o.big = 9007199254740993LL;
  o.name = "q\"\\\n\x01";
  o.list = {4, -5};
  // Integer keys become JSON names and come out in the map's numeric order, so -1 precedes 12
  // although 12 is listed first.
  o.byStage = {{12, 3}, {-1, 0}};
  o.inners = {Inner{}};
  o.inner.note = "n";
  const std::string expected =
      "{\n"
      "\t\"flag\":true,\n"
      "\t\"count\":3,\n"
      "\t\"big\":9007199254740993,\n"
      "\t\"ratio\":0.5,\n"
      "\t\"name\":\"q\\\"\\\\\\n\\u0001\",\n"
      "\t\"shade\":\"Light\",\n"
      "\t\"list\":[\n\t\t4,\n\t\t-5\n\t],\n"
      "\t\"texts\":null,\n"
      "\t\"pair\":[\n\t\t\"Dark\",\n\t\t\"Dark\"\n\t],\n"
      "\t\"lines\":[\n\t\ttrue,\n\t\ttrue\n\t],\n"
      "\t\"byStage\":{\n\t\t\"-1\":0,\n\t\t\"12\":3\n\t},\n"
      "\t\"inners\":[\n\t\t{\n\t\t\t\"a\":1,\n\t\t\t\"note\":null\n\t\t}\n\t],\n"
      "\t\"inner\":{\n\t\t\"a\":1,\n\t\t\"note\":\"n\"\n\t}\n"
      "}";
  // Write returns an optional, so this comparison also fails if nothing was written.
  EXPECT_EQ(host::JsonForm::Write(o), expected);
  Outer empty;
  empty.byStage.clear();
  // An empty list stays on one line as [], unlike a filled one, which puts each entry on its own
  // line.
  EXPECT_NE(host::JsonForm::Write(empty)->find("\"list\":[],\n\t\"texts\":null"), std::string::npos);
}

TEST(JsonFormTest, RoundTripsEveryKind) {
  Outer o;
  o.flag = true;
  o.count = -7;
  o.big = -9007199254740993LL;
  // 0.1f has no exact binary form, so the written digits must be enough to give back the very same
  // float.
  o.ratio = 0.1f;
  o.name = "\xEC\x95\x88 tab\t";
  o.shade = Shade::Dark;
  o.list = {1, 2, 3};
  o.texts = std::vector<std::string>{"a", ""};
  o.pair = {Shade::Light, Shade::Dark};
  o.lines = {false, true};
  o.byStage = {{300, 2}};
  o.inners = {Inner{5, "z"}, Inner{}};
  o.inner.a = 0;
  std::string error;
  const auto back = host::JsonForm::Parse<Outer>(*host::JsonForm::Write(o), &error);
  ASSERT_TRUE(back) << error;
  // The structs have no equality operator, so the two written texts stand in for one. Digits lost
  // in writing would be lost from both texts alike, which is why ratio and big are also compared
  // directly.
  EXPECT_EQ(host::JsonForm::Write(*back), host::JsonForm::Write(o));
  EXPECT_EQ(back->ratio, 0.1f);
  EXPECT_EQ(back->big, o.big);
}

TEST(JsonFormTest, ReadingKeepsDefaultsAndReplacesWhatIsPresent) {
  std::string error;
  // One text combines a byte order mark, loose spacing, an unknown field with nested content, and
  // both meanings of null.
  const auto r = host::JsonForm::Parse<Outer>(
      "\xEF\xBB\xBF { \"count\" : 9, \"list\":[8], \"inner\":{\"note\":\"k\"}, \"unknown\":{\"x\":[1]},"
      " \"lines\":null, \"texts\":null }",
      &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->count, 9);
  EXPECT_EQ(r->name, "x");
  EXPECT_EQ(r->ratio, 0.5f);
  EXPECT_EQ(r->shade, Shade::Light);
  // A list that is present replaces the whole old list; nothing is merged by position.
  EXPECT_EQ(r->list, std::vector<int>{8});
  // A nested struct is filled field by field instead: only note was given, so a keeps its default.
  EXPECT_EQ(r->inner.a, 1);
  EXPECT_EQ(r->inner.note, "k");
  EXPECT_EQ(r->lines, (std::array<bool, 2>{true, true}));
  EXPECT_FALSE(r->texts);

  // Read fills an object the caller already has, so its earlier entries must go too, not only
  // defaults.
  Outer existing;
  existing.list = {1, 2};
  ASSERT_TRUE(host::JsonForm::Read("{\"list\":[3]}", existing, error));
  EXPECT_EQ(existing.list, std::vector<int>{3});
}

TEST(JsonFormTest, RefusesBadInputNamingTheField) {
  // The numeric cases lie just past a type's reach: 4294967296 is 2^32, too big for int;
  // 18446744073709551615 fits an unsigned 64-bit integer but not a signed one; 1e300 fits a double
  // but not a float. Names match by exact case, so "dark" is unknown. For nested values the
  // message carries the whole path, as in inners[1].a, and for the top-level value it carries
  // none.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"count\":\"3\"}", "count: expected an integer, got a text"},
      {"{\"count\":1.5}", "count: expected an integer, got a number"},
      {"{\"count\":4294967296}", "count: integer out of range"},
      {"{\"big\":18446744073709551615}", "big: integer out of range"},
      {"{\"ratio\":1e300}", "ratio: number out of range"},
      {"{\"ratio\":\"0.5\"}", "ratio: expected a number, got a text"},
      {"{\"flag\":1}", "flag: expected true or false, got an integer"},
      {"{\"shade\":\"dark\"}", "shade: unknown Shade name \"dark\""},
      {"{\"shade\":7}", "shade: expected a Shade name, got an integer"},
      {"{\"pair\":[\"Dark\"]}", "pair: expected 2 entries, got 1"},
      {"{\"pair\":null}", "pair: expected an array, got null"},
      {"{\"inners\":[{},{\"a\":[]}]}", "inners[1].a: expected an integer, got an array"},
      {"{\"byStage\":{\"1x\":2}}", "byStage: key \"1x\" is not a whole number"},
      {"{\"byStage\":{\"4\":null}}", "byStage[4]: expected an integer, got null"},
      {"[]", "expected an object, got an array"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(host::JsonForm::Parse<Outer>(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  std::string error;
  EXPECT_FALSE(host::JsonForm::Parse<Outer>("{\"count\":", &error));
  // Only the prefix is fixed here; the detail after it is left open.
  EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
  EXPECT_FALSE(host::JsonForm::Parse<Outer>(std::string(100, '[') + std::string(100, ']'), &error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  // Brackets inside texts are not nesting, escaped quotes included.
  const std::string brackets = "{\"name\":\"\\\"" + std::string(100, '[') + "\"}";
  const auto named = host::JsonForm::Parse<Outer>(brackets, &error);
  ASSERT_TRUE(named) << error;
  EXPECT_EQ(named->name, "\"" + std::string(100, '['));
  // The object and the texts array are two levels and the 62 brackets bring the total to 64,
  // exactly the limit. The error must therefore be about the type, not the depth.
  EXPECT_FALSE(
      host::JsonForm::Parse<Outer>("{\"texts\":[" + std::string(62, '[') + std::string(62, ']') + "]}", &error));
  EXPECT_EQ(error, "texts[0]: expected a text, got an array") << "64 levels are read";
}

// The reader takes enumerations by name only, so a value without a name must not be written.
TEST(JsonFormTest, RefusesToWriteAnEnumerationValueWithoutAName) {
  // Shade has only -2 and 7. The value 3 lies between them and still has no name, so a range check
  // would not be enough.
  const struct {
    const char* name;
    std::function<void(Outer&)> spoil;
    const char* message;
  } cases[] = {
      {"member", [](Outer& o) { o.shade = static_cast<Shade>(3); }, "shade: Shade value 3 has no name"},
      {"array entry", [](Outer& o) { o.pair[1] = static_cast<Shade>(-9); }, "pair[1]: Shade value -9 has no name"},
  };
  for (const auto& c : cases) {
    Outer o;
    c.spoil(o);
    std::string error;
    // The whole write is refused, not just the one field, and the error locates the value down to
    // its array index.
    EXPECT_EQ(host::JsonForm::Write(o, &error), std::nullopt) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

}  // namespace
