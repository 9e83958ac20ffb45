// The municipalities an NF-e names: where an item's ISS is due and where its service occurs, the
// export shipping place and the customs clearance place of an import declaration. All come from the
// IBGE table the program ships.

#include "core/data/ClasseBase.h"
#include "core/gui/Pesquisa.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::core::Variant;

namespace {

bool Escolhido(const std::unique_ptr<TClasseBase>& m) {
  return m && m->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
}

// The municipality of that IBGE code, or the one picked in the search when the code names none.
std::unique_ptr<TClasseBase> MunicipioPorCodigo(const std::string& codigo, bool botao) {
  if (!botao) {
    const auto numero = Variant(std::string(qv::text::Apara(codigo))).TryInt64();
    if (numero && *numero > 0) {
      auto m = std::make_unique<TClasseBase>("TMunicipio");
      if (m->Read(std::to_string(*numero)) && Escolhido(m)) return m;
    }
  }
  return qv::core::gui::TPesquisa::PesquisaMunicipio({});
}

// The current row in edit; false when there is none (a row being inserted counts).
bool EmEdicao(qv::data::DataSet& cds) {
  if (!cds.Active()) return false;
  if (Editando(cds)) return true;
  if (cds.IsEmpty()) return false;
  cds.Edit();
  return true;
}

// The item row's code and name pair, cleared first so that a search given up leaves no stale town.
void MunicipioDoItem(qv::data::DataSet& itens, const char* campoCodigo, const char* campoNome,
                     const std::string& codigo, bool botao) {
  if (!EmEdicao(itens)) return;
  GravaCampo(itens, campoCodigo, Variant::Null());
  GravaCampo(itens, campoNome, Variant::Null());
  const auto m = MunicipioPorCodigo(codigo, botao);
  if (!Escolhido(m)) return;
  GravaCampo(itens, campoCodigo, m->GetCampo("CODIGO"));
  GravaCampo(itens, campoNome, m->GetCampo("NOME"));
}

}  // namespace

void TForm_Cadastro_NFe::PesquisaMunicipioIncidencia(const std::string& codigo, bool botao) {
  MunicipioDoItem(cdsItens, "CODMUNINC", "MUNICIPIOINC", codigo, botao);
}

void TForm_Cadastro_NFe::PesquisaMunicipioOcorrencia(const std::string& codigo, bool botao) {
  MunicipioDoItem(cdsItens, "CODMUNGER", "MUNICIPIOGER", codigo, botao);
}

void TForm_Cadastro_NFe::PesquisaMunicipioEmbarque() {
  const auto m = qv::core::gui::TPesquisa::PesquisaMunicipio({});
  EmEdicao(cdsDados);
  const bool escolhido = Escolhido(m);
  GravaCampo(cdsDados, "CODMUNCOMEXTERIOR", escolhido ? m->GetCampo("CODIGO") : Variant::Null());
  GravaCampo(cdsDados, "MUNICIPIOEMBARQUE", escolhido ? m->GetCampo("NOME") : Variant::Null());
  GravaCampo(cdsDados, "UFEMBARQUE", escolhido ? m->GetCampo("UF") : Variant::Null());
}

void TForm_Cadastro_NFe::PesquisaLocalDesembaraco() {
  auto& di = cdsItemImportacao;
  if (!EmEdicao(di)) return;
  GravaCampo(di, "LOCALDESEMBARACO", Variant::Null());
  GravaCampo(di, "UFDESEMBARACO", Variant::Null());
  const auto m = qv::core::gui::TPesquisa::PesquisaMunicipio({});
  if (!Escolhido(m)) return;
  GravaCampo(di, "LOCALDESEMBARACO", m->GetCampo("NOME"));
  GravaCampo(di, "UFDESEMBARACO", m->GetCampo("UF"));
}

}  // namespace qv::nfe
