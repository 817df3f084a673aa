/*
 * Reads PDF values from a byte view by recursive descent. The parser keeps its place in pos_ and
 * chooses a parse function from the next non-space character. Nested dictionaries and arrays carry
 * a depth count, and ParseValue refuses to go past kMaxDepth. Strings are kept as their raw bytes.
 * A reference is recognised by reading ahead and moving back when the lookahead does not match.
 * Every failure throws PdfError through ThrowDamagedTemplate with a Bosnian reason, and the
 * message includes the byte position when Fail raised it.
 */
#include "reports/pdf/pdf_parser.h"

#include "reports/pdf/pdf_error.h"

#include <string>

namespace velmora::pdf {

namespace {

// Real documents nest a few levels; a deeper value is damage or an attack on the stack.
constexpr int kMaxDepth = 64;

// The NUL byte counts as whitespace, which also makes the '\0' that Peek returns past the end read
// as whitespace.
bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

bool IsRegular(char c) { return !IsWhitespace(c) && !IsDelimiter(c); }

} // namespace

void ThrowDamagedTemplate(std::string_view what) {
    throw PdfError("PDF-obrazac je oštećen ili nije ispravan PDF fajl (" + std::string(what) + ").");
}

char PdfParser::Peek(std::size_t ahead) const {
    // Past the end this gives '\0' instead of reading out of bounds, so two-character checks such
    // as "<<" work at the end of the data.
    return pos_ + ahead < bytes_.size() ? bytes_[pos_ + ahead] : '\0';
}

void PdfParser::Fail(std::string_view what) const {
    ThrowDamagedTemplate(std::string(what) + " na poziciji " + std::to_string(pos_));
}

// A comment runs from '%' to the next line end. The loop stops at that line end, and the next pass
// consumes it as whitespace.
void PdfParser::SkipWhitespace() {
    while (!AtEnd()) {
        if (IsWhitespace(bytes_[pos_])) {
            ++pos_;
        } else if (bytes_[pos_] == '%') {
            while (!AtEnd() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r') ++pos_;
        } else {
            return;
        }
    }
}

std::optional<std::int64_t> PdfParser::ReadUnsigned() {
    SkipWhitespace();
    std::size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] >= '0' && bytes_[end] <= '9') ++end;
    // No digits, or more than 15 of them, gives nullopt and leaves pos_ after the whitespace. The
    // 15-digit cap keeps the value below 10^15, well within int64.
    if (end == pos_ || end - pos_ > 15) return std::nullopt;
    std::int64_t value = 0;
    for (; pos_ < end; ++pos_) value = value * 10 + (bytes_[pos_] - '0');
    return value;
}

std::string_view PdfParser::ReadToken() {
    SkipWhitespace();
    const std::size_t start = pos_;
    while (!AtEnd() && IsRegular(bytes_[pos_])) ++pos_;
    // This can be empty when pos_ is at a delimiter or at the end.
    return bytes_.substr(start, pos_ - start);
}

std::unique_ptr<TBPdfObj> PdfParser::ParseValue() { return ParseValue(0); }

std::unique_ptr<TBPdfDictionary> PdfParser::ParseDictionary() { return ParseDictionary(0); }

std::unique_ptr<TBPdfObj> PdfParser::ParseValue(int depth) {
    // The depth grows by one per nested dictionary or array, and only here is it checked against
    // kMaxDepth.
    if (depth > kMaxDepth) Fail("preduboko ugniježđene vrijednosti");
    SkipWhitespace();
    if (AtEnd()) Fail("neočekivan kraj fajla");
    const char c = bytes_[pos_];
    if (c == '/') {
        const std::size_t start = pos_++;
        while (!AtEnd() && IsRegular(bytes_[pos_])) ++pos_;
        return std::make_unique<TBPdfName>(std::string(bytes_.substr(start, pos_ - start)));
    }
    // "<<" has to be checked before a single '<', which starts a hex string.
    if (c == '<' && Peek(1) == '<') return ParseDictionary(depth);
    if (c == '<') return ParseHexString();
    if (c == '(') return ParseLiteralString();
    if (c == '[') return ParseArray(depth);
    if (IsRegular(c)) return ParseTokenOrReference();
    Fail("neočekivan znak");
}

std::unique_ptr<TBPdfDictionary> PdfParser::ParseDictionary(int depth) {
    SkipWhitespace();
    if (Peek() != '<' || Peek(1) != '<') Fail("očekivan rječnik");
    pos_ += 2;
    auto dictionary = std::make_unique<TBPdfDictionary>();
    for (;;) {
        SkipWhitespace();
        if (AtEnd()) Fail("nezavršen rječnik");
        if (Peek() == '>' && Peek(1) == '>') {
            pos_ += 2;
            return dictionary;
        }
        // Keys and values are parsed one level deeper than the dictionary that holds them.
        auto key = ParseValue(depth + 1);
        if (As<TBPdfName>(key.get()) == nullptr) Fail("ključ rječnika nije ime");
        // The name's token is used as the key, and the value that follows is parsed right after
        // it.
        dictionary->Set(key->Token(), ParseValue(depth + 1));
    }
}

std::unique_ptr<TBPdfObj> PdfParser::ParseArray(int depth) {
    ++pos_;
    auto array = std::make_unique<TBPdfArray>();
    for (;;) {
        SkipWhitespace();
        if (AtEnd()) Fail("nezavršen niz");
        if (Peek() == ']') {
            ++pos_;
            return array;
        }
        array->Add(ParseValue(depth + 1));
    }
}

// Kept with its delimiters and escapes exactly as read, so it is written back unchanged.
std::unique_ptr<TBPdfObj> PdfParser::ParseLiteralString() {
    const std::size_t start = pos_++;
    int open = 1;
    while (open > 0) {
        if (AtEnd()) Fail("nezavršen string");
        const char c = bytes_[pos_++];
        // A backslash skips the next byte, so an escaped parenthesis does not change the nesting
        // count; unescaped parentheses nest, as in "(a(b)c)".
        if (c == '\\') ++pos_;
        else if (c == '(') ++open;
        else if (c == ')') --open;
    }
    if (pos_ > bytes_.size()) Fail("nezavršen string");
    return std::make_unique<TBPdfString>(std::string(bytes_.substr(start, pos_ - start)));
}

std::unique_ptr<TBPdfObj> PdfParser::ParseHexString() {
    // The slice runs from the '<' through the first '>', with both delimiters kept.
    const std::size_t end = bytes_.find('>', pos_);
    if (end == std::string_view::npos) Fail("nezavršen heksadecimalni string");
    auto value = std::make_unique<TBPdfHString>(std::string(bytes_.substr(pos_, end + 1 - pos_)));
    pos_ = end + 1;
    return value;
}

// "12 0 R" is a reference; any other run of regular characters is a number or a keyword.
std::unique_ptr<TBPdfObj> PdfParser::ParseTokenOrReference() {
    const std::string_view token = ReadToken();
    const std::size_t afterToken = pos_;
    auto value = std::make_unique<TBPdfObj>(std::string(token));
    const auto number = value->IntegerValue();
    // Only an unsigned integer with no sign can start a reference. For "12 0 R", the token 12 is
    // followed by generation 0 and the token "R", which gives a TBPdfObjRef.
    if (number && *number >= 0 && token.find_first_of("+-") == std::string_view::npos) {
        if (const auto generation = ReadUnsigned()) {
            if (ReadToken() == "R") return std::make_unique<TBPdfObjRef>(*number, *generation);
        }
    }
    // When the lookahead fails, for example "1 2 3" inside an array, pos_ goes back to just after
    // the first token, so the numbers that follow are read again as separate values.
    pos_ = afterToken;
    return value;
}

} // namespace velmora::pdf
