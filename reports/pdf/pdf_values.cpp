/*
 * Implements the PDF value types. Each value appends its own text for the writer and copies itself
 * deeply through Clone. Plain tokens, names and strings write their stored token as it is, while
 * references, arrays, dictionaries and streams build their text from their parts. A dictionary
 * keeps its entries in order of first insertion, with a name index for lookup.
 */
#include "reports/pdf/pdf_values.h"

#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_number.h"

#include <algorithm>
#include <charconv>

namespace velmora::pdf {

void TBPdfObj::AppendAsText(std::string& out) const {
    out += token_;
}

std::string TBPdfObj::AsText() const {
    std::string text;
    AppendAsText(text);
    return text;
}

std::unique_ptr<TBPdfObj> TBPdfObj::Clone() const {
    // Each subclass overrides Clone the same way, so a copy keeps its dynamic type and As can
    // still tell what it is.
    return std::make_unique<TBPdfObj>(*this);
}

std::optional<std::int64_t> TBPdfObj::IntegerValue() const {
    std::int64_t value = 0;
    const char* first = token_.data();
    const char* last = first + token_.size();
    // A leading '+' is skipped because from_chars does not accept one. "+12" gives 12 and "-3"
    // gives -3, while "1.5", "12abc" and "+" give nullopt.
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc{} || result.ptr != last || first == last) return std::nullopt;
    return value;
}

std::unique_ptr<TBPdfObj> MakeNumber(std::int64_t value) {
    return std::make_unique<TBPdfObj>(NumberText(value));
}

std::unique_ptr<TBPdfObj> TBPdfName::Clone() const {
    return std::make_unique<TBPdfName>(*this);
}
std::unique_ptr<TBPdfObj> TBPdfString::Clone() const {
    return std::make_unique<TBPdfString>(*this);
}
std::unique_ptr<TBPdfObj> TBPdfHString::Clone() const {
    return std::make_unique<TBPdfHString>(*this);
}

void TBPdfObjRef::AppendAsText(std::string& out) const {
    AppendNumber(out, number_);
    out += ' ';
    AppendNumber(out, generation_);
    out += " R";
}

std::unique_ptr<TBPdfObj> TBPdfObjRef::Clone() const {
    return std::make_unique<TBPdfObjRef>(*this);
}

// Each item is cloned, so the copy shares no item with the original.
TBPdfArray::TBPdfArray(const TBPdfArray& other) : TBPdfObj(other) {
    items_.reserve(other.items_.size());
    for (const auto& item : other.items_)
        items_.push_back(item->Clone());
}

// Example: an array holding 1 and 2 is written as "[ 1 2 ]".
void TBPdfArray::AppendAsText(std::string& out) const {
    out += '[';
    for (const auto& item : items_) {
        out += ' ';
        item->AppendAsText(out);
    }
    out += " ]";
}

std::unique_ptr<TBPdfObj> TBPdfArray::Clone() const {
    return std::make_unique<TBPdfArray>(*this);
}

void TBPdfDictEntry::AppendAsText(std::string& out) const {
    out += name_;
    out += ' ';
    value_->AppendAsText(out);
}

std::unique_ptr<TBPdfObj> TBPdfDictEntry::Clone() const {
    return std::make_unique<TBPdfDictEntry>(*this);
}

void TBPdfDictionary::AppendAsText(std::string& out) const {
    out += "<<\n";
    for (const auto& entry : entries_)
        entry.AppendAsText(out);
    out += ">>\n";
}

std::unique_ptr<TBPdfObj> TBPdfDictionary::Clone() const {
    return std::make_unique<TBPdfDictionary>(*this);
}

// The transparent comparator of index_ lets a string_view be looked up without building a string.
TBPdfObj* TBPdfDictionary::Find(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : &entries_[found->second].Value();
}

void TBPdfDictionary::Set(std::string name, std::unique_ptr<TBPdfObj> value) {
    // try_emplace records the next position only for a new name; an existing name keeps its place
    // in the order and only its value changes.
    const auto [place, added] = index_.try_emplace(name, entries_.size());
    if (!added) {
        entries_[place->second].SetValue(std::move(value));
        return;
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

void TBPdfDictionary::AddReference(std::string name, std::int64_t number, std::int64_t generation) {
    auto reference = std::make_unique<TBPdfObjRef>(number, generation);
    TBPdfObj* existing = Find(name);
    if (existing == nullptr) {
        Set(std::move(name), std::move(reference));
    } else if (auto* array = As<TBPdfArray>(existing)) {
        array->Add(std::move(reference));
    } else if (As<TBPdfObjRef>(existing) != nullptr) {
        auto both = std::make_unique<TBPdfArray>();
        // The old reference is cloned before Set replaces the value that existing points to.
        both->Add(existing->Clone());
        both->Add(std::move(reference));
        Set(std::move(name), std::move(both));
    } else {
        // Any other kind of value under the key cannot gain a reference and is reported.
        throw PdfError("Greška pri dodavanju ključa " + name + " u rječnik!");
    }
}

void TBPdfDictionary::Remove(std::string_view name) {
    if (index_.find(name) == index_.end()) return;
    // Erasing shifts later entries, so the whole index is rebuilt from the new positions.
    std::erase_if(entries_, [name](const TBPdfDictEntry& entry) { return entry.Name() == name; });
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].Name(), i);
}

void TBPdfStream::AppendAsText(std::string& out) const {
    out += "stream\n";
    out += data_;
    out += "endstream\n";
}

std::unique_ptr<TBPdfObj> TBPdfStream::Clone() const {
    return std::make_unique<TBPdfStream>(*this);
}

} // namespace velmora::pdf
