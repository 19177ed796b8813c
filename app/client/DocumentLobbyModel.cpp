/*
 * Answers the lobby's token questions from the document last given to UpdateData, which is pointed
 * at and not owned, so it must outlive its use here. Without a document the element list is empty.
 */
#include "app/client/DocumentLobbyModel.h"

#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "rules/tokens/SimpleTokensChecker.h"

namespace CoreGame::App {

void DocumentLobbyModel::CreateInstance() {
  // A second create with no destroy between them throws and changes nothing.
  if (exists_)
    throw NotImplementedException("The game model exists already.");
  exists_ = true;
}

void DocumentLobbyModel::DestroyInstance() {
  exists_ = false;
  document_ = nullptr;
}

std::vector<std::pair<std::string, int64_t>> DocumentLobbyModel::ValuableElements() const {
  std::vector<std::pair<std::string, int64_t>> elements;
  if (document_ == nullptr)
    return elements;
  for (const pdata::TokenEntry& token : document_->tokens().actualtokens())
    elements.emplace_back(token.tokentypeid(), static_cast<int64_t>(token.count()));
  return elements;
}

bool DocumentLobbyModel::IsAllAvailable(const std::vector<std::string>& simpleTokens) const {
  // The checker also gets null when the document has no simple-token part.
  CoreGameImpl::Requests::Handlers::SimpleTokensChecker checker(
      document_ != nullptr && document_->has_simpletokens() ? &document_->simpletokens() : nullptr);
  return checker.IsAllTrue(simpleTokens);
}

}  // namespace CoreGame::App
