/*
 * Reads and changes a product's active status through TProdutoServico, after checking the code and
 * asking the user. A bad code raises AppError, while a refusal in a dialog returns false and
 * leaves the status as it was.
 */
#include "registers/janelas/ProdutoStatusUseCase.h"

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::registers {

namespace produto_status_detail {

constexpr const char* kCodigoInvalido = "Código do produto inválido";
constexpr std::size_t kMinimoMotivo = 15;

}  // namespace produto_status_detail

using namespace produto_status_detail;
using qv::core::gui::API;

std::unique_ptr<TPesquisaStatusOutput> TPesquisaStatusProdutoUseCase::Executa(std::int64_t codigo) {
  if (codigo <= 0) throw qv::core::AppError(kCodigoInvalido);
  return TProdutoServico::PesquisaStatus(codigo);
}

std::vector<std::unique_ptr<TPesquisaStatusOutput>> TPesquisaStatusProdutoUseCase::Executa(
    const std::vector<std::string>& codigos) {
  // Only an empty list is refused; the codes themselves go on as given.
  if (codigos.empty()) throw qv::core::AppError(kCodigoInvalido);
  return TProdutoServico::PesquisaStatus(codigos);
}

bool TAtivaProdutoUseCase::Executa(std::int64_t codigo) {
  if (codigo < 1) throw qv::core::AppError(kCodigoInvalido);
  if (!API::Mensagem("Confirma alteração de status para Ativo?", qv::core::TmConfirma)) return false;
  TProdutoServico::AtualizaStatus({codigo, "S", ""});
  return true;
}

bool TInativaProdutoUseCase::Executa(std::int64_t codigo) {
  if (codigo < 1) throw qv::core::AppError(kCodigoInvalido);
  // Declared outside the loop, so each new prompt receives the text already typed.
  QString texto;
  std::string motivo;
  for (;;) {
    if (!qv::ui::service().input(QStringLiteral("Inativar produto:"), QStringLiteral("Motivo"), texto)) return false;
    motivo = std::string(qv::text::Apara(texto.toStdString()));
    // Counts QString units, not UTF-8 bytes: "ação" counts 4 instead of 6. Spaces at the ends were
    // trimmed before and do not count.
    if (static_cast<std::size_t>(QString::fromStdString(motivo).size()) >= kMinimoMotivo) break;
    API::Mensagem("Informe motivo para inativar o produto. É preciso ter o mínimo de 15 caracteres na mensagem para "
                  "efetuar a inativação!",
                  qv::core::TmAdvertencia);
  }
  // Asked only once the reason is long enough; nothing is written before this answer.
  if (!API::Mensagem("Confirma alteração de status para Inativo?", qv::core::TmConfirma)) return false;
  TProdutoServico::AtualizaStatus({codigo, "N", motivo});
  return true;
}

}  // namespace qv::registers
