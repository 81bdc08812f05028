// A plugin for clang-tidy (tools/tidy.sh loads it): the checks walk only the
// declarations outside system headers, as clangd restricts them. The standard
// library and GoogleTest are still parsed but no longer matched, which was
// three quarters of the time; their findings were never shown anyway.
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class TOwnScope : public clang::ASTConsumer {
 public:
  // Runs before clang-tidy's own consumer, which then traverses only this scope.
  void HandleTranslationUnit(clang::ASTContext& context) override {
    const clang::SourceManager& sources = context.getSourceManager();
    std::vector<clang::Decl*> own;
    for (clang::Decl* decl : context.getTranslationUnitDecl()->decls())
      if (!sources.isInSystemHeader(sources.getExpansionLoc(decl->getLocation())))
        own.push_back(decl);
    context.setTraversalScope(own);
  }
};

class TOwnScopeAction : public clang::PluginASTAction {
 protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& /*compiler*/,
                                                        llvm::StringRef /*file*/) override {
    return std::make_unique<TOwnScope>();
  }
  bool ParseArgs(const clang::CompilerInstance& /*compiler*/,
                 const std::vector<std::string>& /*args*/) override {
    return true;
  }
  ActionType getActionType() override { return AddBeforeMainAction; }
};

const clang::FrontendPluginRegistry::Add<TOwnScopeAction> kOwnScope(
    "own-code-only", "clang-tidy matches only code outside system headers");
}  // namespace
