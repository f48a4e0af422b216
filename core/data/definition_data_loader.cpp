/*
 * Turns table resources into row callbacks. The manager builds one loader per table kind on first
 * use, and each loader copies its text once. A table's LoadRows then finds the loader for its own
 * kind, which parses the text with pugixml and passes every matching element to the table's
 * ParseItem. The parsed document is rebuilt on each Load and dropped at its end, while the text
 * stays until Reset.
 */
#include "core/data/definition_data_loader.h"

#include <cstring>

#include <pugixml.hpp>

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Data {
namespace {

constexpr std::string_view kLogCategory = "DefinitionData";

std::unique_ptr<DefinitionDataLoaderManager>& LoaderManagerSlot() {
    static std::unique_ptr<DefinitionDataLoaderManager> slot;
    return slot;
}

// Walks the tree depth first and reports an element before its children. The search goes on below
// a match too, so rows may sit inside group elements or inside other rows.
void VisitRows(const pugi::xml_node& node, const char* row_name, const DefinitionDataLoader::RowCallback& callback) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Comments and text are nodes as well in pugixml; only elements can be rows.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), row_name) == 0) callback(DefinitionRowReader(child));
        VisitRows(child, row_name, callback);
    }
}

}  // namespace

// The view points into the parsed document, which lives only as long as the loader's Load call, so
// a row that keeps text has to copy it, as GetString does. Names must match exactly, including
// case.
std::string_view DefinitionRowReader::Get(std::string_view name) const {
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return a.value();
    }
    return {};
}

bool DefinitionRowReader::Has(std::string_view name) const {
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return true;
    }
    return false;
}

int DefinitionRowReader::GetInt(std::string_view name) const { return ExtendMethod::ToInt(Get(name)); }
float DefinitionRowReader::GetFloat(std::string_view name) const { return ExtendMethod::ToFloat(Get(name)); }

void DefinitionData<void>::LoadRows() {
    const auto* loader = DefinitionDataLoaderManager::instance().GetDefinitionDataLoaderByType(type());
    // Loaders exist for Avatar through SpiderLevel; a kind outside that range, such as Unknown,
    // leaves the table without rows.
    if (loader == nullptr) return;
    loader->Load([this](const DefinitionRowReader& row) { ParseItem(row); });
}

void DefinitionData<void>::LogDuplicate(std::string_view key_name, std::string_view key) const {
    engine::Log::Error(kLogCategory, std::string(ExtendMethod::ToSnakeCase(ExtendMethod::EnumName(type()))) +
                                         "_table: repeated " + std::string(key_name) + " " + std::string(key) +
                                         "; the first row keeps it");
}

DefinitionDataLoaderImpl::DefinitionDataLoaderImpl(DefinitionDataKindType type, std::string name)
    : type_(type), definition_data_name_(std::move(name)) {}

void DefinitionDataLoaderImpl::Init() {
    definition_data_text_.clear();
    auto* resources = engine::Resources::Current();
    const auto path = definitionDataFilePath();
    // Having no current Resources is handled like a missing table: the text stays empty and Load
    // later gives no rows.
    std::shared_ptr<const std::string> text = resources ? resources->LoadText(path) : nullptr;
    if (!text) {
        if (type_ != DefinitionDataKindType::Stage) engine::Log::Warn(kLogCategory, "missing table " + path);
        return;
    }
    definition_data_text_ = *text;
    // The loader now has its own copy, so the resource can be let go. Reaching this line means
    // text was found, hence resources is not null.
    resources->Release(path);
}

void DefinitionDataLoaderImpl::Load(const RowCallback& callback) const {
    if (definition_data_text_.empty() || !callback) return;
    pugi::xml_document document;
    const auto result = document.load_buffer(definition_data_text_.data(), definition_data_text_.size(),
                                             pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        engine::Log::Error(kLogCategory, definitionDataFilePath() + " is not well-formed at byte " +
                                             std::to_string(result.offset) + ": " + result.description() +
                                             "; the table stays empty");
        return;
    }
    const auto row_name = definitionDataNodeName();
    VisitRows(document, row_name.c_str(), callback);
}

// Init runs when the slot is empty, so all table texts are read at the first call, whichever kind
// is asked for.
DefinitionDataLoaderManager& DefinitionDataLoaderManager::instance() {
    auto& slot = LoaderManagerSlot();
    if (!slot) {
        slot = std::make_unique<DefinitionDataLoaderManager>();
        slot->Init();
    }
    return *slot;
}

void DefinitionDataLoaderManager::Reset() { LoaderManagerSlot().reset(); }

void DefinitionDataLoaderManager::Init() {
    // Relies on the enumerators from Avatar to SpiderLevel being consecutive; a new kind placed
    // after SpiderLevel would get no loader unless this bound moves.
    for (int k = static_cast<int>(DefinitionDataKindType::Avatar); k <= static_cast<int>(DefinitionDataKindType::SpiderLevel);
         ++k) {
        const auto kind = static_cast<DefinitionDataKindType>(k);
        // The snake case name drives both path and row name: DailyChallenge becomes
        // daily_challenge, read from DefinitionData/daily_challenge_table with rows named
        // daily_challenge_data.
        auto loader = std::make_unique<DefinitionDataLoaderImpl>(kind, ExtendMethod::ToSnakeCase(ExtendMethod::EnumName(kind)));
        loader->Init();
        loader_dict_[kind] = std::move(loader);
    }
}

const DefinitionDataLoaderImpl* DefinitionDataLoaderManager::GetDefinitionDataLoaderByType(
    DefinitionDataKindType type) const {
    auto it = loader_dict_.find(type);
    return it == loader_dict_.end() ? nullptr : it->second.get();
}

}  // namespace Client::Data

