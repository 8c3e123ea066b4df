/*
 * Parses a schema from the schemas folder, parses the document from memory and validates one
 * against the other. libxml2's schema messages gather in one string through a callback, and that
 * string is the result, so an empty one means the document is valid.
 */
#include "SchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Matches libxml2's printf-style callback; context is the string to append to. A piece longer than
// 1023 characters is cut.
void collect(void* context, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    *static_cast<std::string*>(context) += line;
}

} // namespace

std::string SchemaCheck::validate(const std::string& document, const char* schema)
{
    std::string errors;
    const std::string schemaPath = std::string(VELORA_SCHEMAS_DIR) + "/" + schema;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.c_str());
    xmlSchemaSetParserErrors(parser, collect, collect, &errors);
    xmlSchemaPtr parsed = xmlSchemaParse(parser);
    // The parsed schema stands by itself, so its parser context can go before the result is looked
    // at.
    xmlSchemaFreeParserCtxt(parser);
    if (!parsed)
        return "cannot read the schema " + schemaPath + ": " + errors;
    // No network: the documents name their schema by URL, which is never fetched.
    xmlDocPtr doc
        = xmlReadMemory(document.data(), static_cast<int>(document.size()), "route.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSchemaFree(parsed);
        return "not well-formed XML";
    }
    xmlSchemaValidCtxtPtr check = xmlSchemaNewValidCtxt(parsed);
    xmlSchemaSetValidErrors(check, collect, collect, &errors);
    const int result = xmlSchemaValidateDoc(check, doc);
    // The validation context refers to the schema, so it is freed first.
    xmlSchemaFreeValidCtxt(check);
    xmlFreeDoc(doc);
    xmlSchemaFree(parsed);
    // A failure that left no message must still give text, or the caller would take it for a valid
    // document.
    if (result != 0 && errors.empty())
        errors = "invalid (code " + std::to_string(result) + ")";
    return errors;
}

std::string SchemaCheck::validateFile(const std::string& path, const char* schema)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot read " + path;
    return validate(std::string(std::istreambuf_iterator<char>(in), {}), schema);
}

} // namespace testsupport
