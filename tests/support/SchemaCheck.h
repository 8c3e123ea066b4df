#pragma once

// A route file checked against its format's public schema (tests/fixtures/schemas)
// with libxml2: empty when it validates, else libxml2's messages, one a line.
//
//   EXPECT_EQ(testsupport::SchemaCheck::validate(text, testsupport::SchemaCheck::kGpx), "");

#include <string>

namespace testsupport {

class SchemaCheck {
public:
    static constexpr const char* kGpx = "gpx11.xsd";
    static constexpr const char* kTcx = "tcx2.xsd";

    static std::string validate(const std::string& document, const char* schema);
    static std::string validateFile(const std::string& path, const char* schema);
};

} // namespace testsupport
