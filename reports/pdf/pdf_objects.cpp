#include "reports/pdf/pdf_objects.h"

#include "reports/pdf/pdf_number.h"

namespace velmora::pdf {

void TPdfObject::AppendHeader(std::string& out, std::string_view lineEnd) const {
    AppendNumber(out, number);
    out += ' ';
    AppendNumber(out, generation);
    out += " obj";
    out += lineEnd;
}

void TPdfObject::AppendDictionaryObject(std::string& out, std::string_view lineEnd) const {
    AppendHeader(out, lineEnd);
    dictionary.AppendAsText(out);
    out += "endobj";
    out += lineEnd;
}

void TPdfObject::AppendAsText(std::string& out) const { AppendDictionaryObject(out, "\n"); }

std::string TPdfObject::AsText() const {
    std::string text;
    AppendAsText(text);
    return text;
}

void TPdfStream::AppendAsText(std::string& out) const {
    AppendHeader(out, "\n");
    dictionary.AppendAsText(out);
    stream.AppendAsText(out);
    out += "endobj\n";
}

void TPdfStream::Append(std::string_view operators) {
    stream.Data() += operators;
    MarkChanged();
}

void TPdfStream::UpdateLength() {
    dictionary.Set("/Length", MakeNumber(static_cast<std::int64_t>(stream.Data().size())));
}

// The page tree and its pages end their lines with a carriage return, as the rest of the
// update written after a template does.
void TPdfPages::AppendAsText(std::string& out) const { AppendDictionaryObject(out, "\r"); }

void TPdfPage::AppendAsText(std::string& out) const { AppendDictionaryObject(out, "\r"); }

} // namespace velmora::pdf
