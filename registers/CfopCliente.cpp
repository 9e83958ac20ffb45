#include "registers/CfopCliente.h"

#include <charconv>
#include <filesystem>

#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/data/Vigencia.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::Variant;

namespace cfop_detail {

std::filesystem::path Pasta() {
  return qv::os::InstallRoot::Auxiliares() / std::to_string(qv::core::SessaoAtiva().IDEmpresa());
}

// The version the cache was built at; -1 when there is none.
std::int64_t VersaoEmCache() {
  try {
    qv::data::DataSet versao;
    versao.LoadFromFile(Pasta() / "VERSAO.XML");
    if (versao.IsEmpty() || !versao.FindField("CFOP")) return -1;
    versao.First();
    return versao.FieldByName("CFOP").AsInteger();
  } catch (const std::exception&) {
    return -1;
  }
}

void GuardaVersao(std::int64_t versao) {
  qv::data::DataSet ds;
  qv::core::TRegistroClasses::CriaOuGenerica("TVersaoAuxiliares")->CriaCamposCDS(ds, true);
  ds.Append();
  ds.FieldByName("CFOP").SetValue(Variant(versao));
  ds.Post();
  ds.SaveToFile(Pasta() / "VERSAO.XML");
}

// The list's fields in the order the server answers (rows are poured by position), typed as the
// CFOP override's mapping types them.
void CriaCampos(qv::data::DataSet& cds) {
  cds.Close();
  cds.ClearFieldDefs();
  TCfopCliente modelo;
  for (const char* nome : {"CODIGO", "TIPO", "MOVIMENTAESTOQUE", "CFOP", "DESCRICAO", "OBSERVACAO", "IDDESTINO",
                           "ALTERAESTOQUE", "TIPOOPERACAO", "NATUREZAOPERACAO", "DESATIVAVALORAPROXTRIBUTO",
                           "FIMVIGENCIA"}) {
    const auto* c = modelo.CampoByName(nome);
    cds.AddFieldDef(nome, c->TipoCampo(), qv::data::IsTexto(c->TipoCampo()) ? c->Size() : 0);
  }
  cds.CreateDataSet();
}

void Reconstroi(qv::data::DataSet& cds, std::int64_t versao) {
  CriaCampos(cds);
  qv::reports::TConsulta q;
  q.ComboGridCfop(cds);
  std::filesystem::create_directories(Pasta());
  cds.SaveToFile(Pasta() / "CFOP.XML");
  GuardaVersao(versao);
  qv::core::OcultaForaDeVigencia(cds);
}

}  // namespace cfop_detail

using namespace cfop_detail;

TCfopCliente::TCfopCliente() : TClasseBase("TCfopCliente") {}

namespace cfop_detail {

std::shared_ptr<qv::core::TClasseBase> VersaoDaEmpresa() {
  auto versoes = qv::core::TRegistroClasses::CriaOuGenerica("TVersaoAuxiliaresEmpresa");
  versoes->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  auto lidas = versoes->BDToList();
  if (lidas.empty()) return nullptr;
  return lidas.front();
}

}  // namespace cfop_detail

void TCfopCliente::SobeVersao() {
  if (auto linha = VersaoDaEmpresa()) {
    linha->SetCampo("CFOP", Variant(linha->GetCampo("CFOP").TryInt64().value_or(0) + 1));
    linha->Atualiza();
  }
}

void TCfopCliente::RenovaCache() {
  // Without the cached version the next list is fetched whatever the company's version is.
  std::error_code erro;
  std::filesystem::remove(Pasta() / "VERSAO.XML", erro);
  qv::data::DataSet lista;
  ComboGrid(lista);
}

int TCfopCliente::ComboGrid(qv::data::DataSet& cds) {
  // The company's version rides on the action's other reads, so a list the file holds costs no
  // request of its own; a change another workstation made is seen from its next action on.
  const std::string empresa = std::to_string(qv::core::SessaoAtiva().IDEmpresa());
  auto versoes = qv::core::TRegistroClasses::CriaOuGenerica("TVersaoAuxiliaresEmpresa");
  const std::string texto = qv::core::GatewaySQL().ValorDaAcao(
      "cfop_empresa:" + empresa,
      versoes->ConverteClasseToSQL("SELECT coalesce((SELECT TVersaoAuxiliaresEmpresa.CFOP FROM TVersaoAuxiliaresEmpresa "
                                   "WHERE TVersaoAuxiliaresEmpresa.CODEMPRESA = " + empresa +
                                   " ORDER BY 1 LIMIT 1), 0)::text"),
      "TCfopCliente");
  std::int64_t versao = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), versao);
  if (versao != VersaoEmCache()) {
    Reconstroi(cds, versao);
    return 0;
  }
  try {
    cds.Close();
    cds.ClearFieldDefs();
    cds.LoadFromFile(Pasta() / "CFOP.XML");
    // A list cached before the CFOPs carried their end of force is fetched again.
    if (!cds.FindField(qv::core::kCampoFimVigencia)) {
      Reconstroi(cds, versao);
      return 0;
    }
    qv::core::OcultaForaDeVigencia(cds);
  } catch (const std::exception&) {
    Reconstroi(cds, versao);
  }
  return 0;
}

}  // namespace qv::registers
