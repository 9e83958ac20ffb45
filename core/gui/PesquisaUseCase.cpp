/*
 * Turns a class name and the name of its network field into a look-up: either the window runs and
 * the record picked is copied out, or one record is read by CODIGOEXTERNO. Both paths end in the
 * same copy into TPesquisaOutput, and both leave the caller's output as it came when there is no
 * record, so a caller that reuses one has to reset it first. The folder picker and the folder
 * opener at the end share no state with the look-ups.
 */
#include "core/gui/PesquisaUseCase.h"

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace qv::core::gui {

namespace detail_usecase {
void Preenche(const TClasseBase& objeto, TPesquisaOutput& saida) {
  saida.Codigo = API::VarToIntDef(objeto.GetCampo("CODIGO"));
  saida.CodigoExterno = API::VarToIntDef(objeto.GetCampo("CODIGOEXTERNO"));
  saida.Nome = objeto.GetCampo("DESCRICAO").AsString();
}
}  // namespace detail_usecase

TPesquisaClasseUseCase::TPesquisaClasseUseCase(std::string nomeClasse, std::string campoRede)
    : nomeClasse_(std::move(nomeClasse)), campoRede_(std::move(campoRede)) {}

void TPesquisaClasseUseCase::AbreBusca(TPesquisaOutput& saida) {
  auto objeto = TRegistroClasses::CriaOuGenerica(nomeClasse_);
  // Fixed: the window's own searches must not leave the network.
  objeto->SetFiltro(campoRede_, tcIgual, Variant(SessaoAtiva().IDRede()), {}, true);
  // The object is moved into the window, so its filter has to be set before this call.
  auto escolhido = TPesquisa::PesquisaClasse(std::move(objeto));
  if (escolhido) detail_usecase::Preenche(*escolhido, saida);
}

void TPesquisaClasseUseCase::PesquisaPorCadigo(std::int64_t codigo, TPesquisaOutput& saida) {
  if (codigo <= 0) return;
  auto objeto = TRegistroClasses::CriaOuGenerica(nomeClasse_);
  objeto->SetFiltro("CODIGOEXTERNO", tcIgual, Variant(codigo));
  // Added to the code filter, not in place of it: a code that exists only in another network
  // counts as not found.
  objeto->SetFiltro(campoRede_, tcIgual, Variant(SessaoAtiva().IDRede()));
  objeto->Read();
  // A CODIGO of 0 after the read means no record, and copying then would overwrite saida.
  if (API::VarToIntDef(objeto->GetCampo("CODIGO")) != 0) detail_usecase::Preenche(*objeto, saida);
}

std::shared_ptr<IPesquisaUseCase> TPesquisaProdutoUseCase::New() {
  return std::make_shared<TPesquisaClasseUseCase>("TProduto", "REDE");
}
std::shared_ptr<IPesquisaUseCase> TPesquisaGrupoUseCase::New() {
  return std::make_shared<TPesquisaClasseUseCase>("TGrupo", "REDE");
}
std::shared_ptr<IPesquisaUseCase> TPesquisaMarcaUseCase::New() {
  // This register names its network field CODREDE, where the other two use REDE.
  return std::make_shared<TPesquisaClasseUseCase>("TMarca", "CODREDE");
}

std::string TBuscaDiretorioUseCase::executar(const std::string& pDefaultFolder, const std::string& pDefaultPath) {
  QFileDialog dialogo(QApplication::activeWindow(), QStringLiteral("Selecione a pasta"), QStr(pDefaultFolder));
  dialogo.setObjectName(QStringLiteral("BuscaDiretorio"));
  dialogo.setFileMode(QFileDialog::Directory);
  dialogo.setOption(QFileDialog::ShowDirsOnly, true);
  // The native dialog would ignore the button text.
  dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
  dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("Selecionar"));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return pDefaultPath;
  QString pasta = QDir::cleanPath(dialogo.selectedFiles().constFirst());
  // cleanPath drops a trailing slash except at the root: "/home/ana/" becomes "/home/ana" and gets
  // its slash back, while "/" already ends in one and is not doubled.
  if (!pasta.endsWith(u'/')) pasta += u'/';
  return StdStr(pasta);
}

bool TAbreDiretorioUseCase::executar(const std::string& pasta) { return qv::ui::openFolderOf(QStr(pasta)); }

}  // namespace qv::core::gui
