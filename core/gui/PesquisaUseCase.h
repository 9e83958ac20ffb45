#pragma once
// The look-up use cases behind the code-and-name filter fields: open the look-up window over a
// register, or read one of its records by the code users know (CODIGOEXTERNO), always within the
// session's network.

#include <cstdint>
#include <memory>
#include <string>

namespace qv::core::gui {

struct TPesquisaOutput {
  std::int64_t Codigo = 0;  // the internal key; 0 when nothing was chosen
  std::int64_t CodigoExterno = 0;
  std::string Nome;
};

class IPesquisaUseCase {
 public:
  virtual ~IPesquisaUseCase() = default;
  virtual void AbreBusca(TPesquisaOutput& saida) = 0;
  // Only for a code above 0; the output stays empty when no record has it.
  virtual void PesquisaPorCadigo(std::int64_t codigo, TPesquisaOutput& saida) = 0;
};

// One register searched by its class name, filtered on `campoRede` = the session's network.
class TPesquisaClasseUseCase : public IPesquisaUseCase {
 public:
  TPesquisaClasseUseCase(std::string nomeClasse, std::string campoRede);
  void AbreBusca(TPesquisaOutput& saida) override;
  void PesquisaPorCadigo(std::int64_t codigo, TPesquisaOutput& saida) override;

 private:
  std::string nomeClasse_;
  std::string campoRede_;
};

struct TPesquisaProdutoUseCase {
  static std::shared_ptr<IPesquisaUseCase> New();
};
struct TPesquisaGrupoUseCase {
  static std::shared_ptr<IPesquisaUseCase> New();
};
struct TPesquisaMarcaUseCase {
  static std::shared_ptr<IPesquisaUseCase> New();
};

// A folder picker titled "Selecione a pasta" with the button "Selecionar", opened at
// `pDefaultFolder`; the chosen folder with a trailing separator, or `pDefaultPath` on cancel.
struct TBuscaDiretorioUseCase {
  static std::string executar(const std::string& pDefaultFolder, const std::string& pDefaultPath = {});
};

// Opens the folder in the desktop's file manager (never through a shell).
struct TAbreDiretorioUseCase {
  static bool executar(const std::string& pasta);
};

}  // namespace qv::core::gui
