#pragma once
// The attributes a page inherits from the page-tree nodes above it (/Resources, /MediaBox,
// /CropBox, /Rotate). Each node's own values are read once and shared by every page below
// it, so a node with a large /Resources dictionary over many pages costs its size once, not
// once per page. A page the writer changes refers to one shared copy of inherited resources.

#include "reports/pdf/pdf_values.h"

#include <array>
#include <memory>
#include <string_view>

namespace velmora::pdf {

inline constexpr std::array<std::string_view, 4> kInheritedAttributes = {"/Resources", "/MediaBox",
                                                                         "/CropBox", "/Rotate"};

struct InheritedAttributes {
    std::array<std::shared_ptr<const TBPdfObj>, kInheritedAttributes.size()> values;

    // A node passes on what it inherited, with its own values in place of those above.
    InheritedAttributes Below(const TBPdfDictionary& node) const {
        InheritedAttributes passedOn = *this;
        for (std::size_t i = 0; i < kInheritedAttributes.size(); ++i)
            if (const auto* own = node.Find(kInheritedAttributes[i])) passedOn.values[i] = own->Clone();
        return passedOn;
    }

    const TBPdfObj* Find(std::string_view key) const {
        for (std::size_t i = 0; i < kInheritedAttributes.size(); ++i)
            if (kInheritedAttributes[i] == key) return values[i].get();
        return nullptr;
    }

    // Gives every page with these attributes the same value, as when a node above sets it.
    void Set(std::string_view key, std::shared_ptr<const TBPdfObj> value) {
        for (std::size_t i = 0; i < kInheritedAttributes.size(); ++i)
            if (kInheritedAttributes[i] == key) values[i] = std::move(value);
    }

    // Puts into `page` a copy of every inherited attribute it does not have itself.
    void CopyMissingInto(TBPdfDictionary& page) const {
        for (std::size_t i = 0; i < kInheritedAttributes.size(); ++i)
            if (values[i] && page.Find(kInheritedAttributes[i]) == nullptr)
                page.Set(std::string(kInheritedAttributes[i]), values[i]->Clone());
    }
};

} // namespace velmora::pdf
