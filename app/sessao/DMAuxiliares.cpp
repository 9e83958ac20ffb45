#include "app/sessao/DMAuxiliares.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/data/Vigencia.h"
#include "platform/os/InstallRoot.h"

namespace qv::app {

namespace detail_dmauxiliares {

std::unique_ptr<TDMAuxiliares>& instancia() {
  static std::unique_ptr<TDMAuxiliares> dm;
  return dm;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kFallback{{
    {"CFOP", "TCfop"},
    {"CEST", "TCest"},
    {"PAIS", "TPais"},
    {"BANCO", "TBanco"},
    {"CST", "TCst"},
    {"NCM", "TNcm"},
    {"CSOSN", "TCsosn"},
    {"CSTIPI", "TCstIpi"},
    {"CSTORIGEM", "TCstOrigem"},
    {"CSTCOFINS", "TCstCofins"},
    {"CSTPIS", "TCstPis"},
    {"MUNICIPIO", "TMunicipio"},
    {"NATUREZARECEITA", "TNaturezareceita"},
    {"UNIDADE", "TUnidade"},
    {"ESTADO", "TEstado"},
    {"ANP", "TAnp"},
    {"AJUSTEAPURACAO", "TAjusteApuracao"},
    {"PRODUTOTIPO", "TProdutoTipo"},
    {"CSTIBSCBS", "TCstIbsCbs"},
    {"CLASSIFICACAOTRIBUTARIA", "TClassificacaoTributaria"},
}};

// Loads a cache file into the dataset. A dataset with fields of its own keeps them and takes the
// file's values by field name, as persistent fields did; otherwise it takes the file's structure.
void Carrega(qv::data::DataSet& destino, const std::filesystem::path& arquivo) {
  if (destino.FieldCount() == 0 && destino.FieldDefs().empty()) {
    destino.LoadFromFile(arquivo);
    return;
  }
  qv::data::DataSet lido;
  lido.LoadFromFile(arquivo);
  if (!destino.Active()) destino.CreateDataSet();
  destino.DisableControls();
  try {
    destino.EmptyDataSet();
    std::vector<const qv::data::Field*> origens;
    for (int i = 0; i < destino.FieldCount(); ++i) origens.push_back(lido.FindField(destino.Fields(i).FieldName()));
    std::vector<std::vector<qv::data::Variant>> linhas;
    linhas.reserve(static_cast<std::size_t>(lido.RecordCount()));
    for (lido.First(); !lido.Eof(); lido.Next()) {
      std::vector<qv::data::Variant> linha;
      linha.reserve(origens.size());
      for (const auto* origem : origens) linha.push_back(origem ? origem->Value() : qv::data::Variant::Null());
      linhas.push_back(std::move(linha));
    }
    destino.AppendRecords(std::move(linhas));
    destino.First();
  } catch (...) {
    destino.EnableControls();
    throw;
  }
  destino.EnableControls();
}

}  // namespace detail_dmauxiliares

TDMAuxiliares::TDMAuxiliares() {
  using qv::data::ftInteger;
  using qv::data::ftMemo;
  using qv::data::ftString;
  cdsUnidadeMedida.AddFieldDef("CODIGO", ftInteger);
  cdsUnidadeMedida.AddFieldDef("UNIDADE", ftString, 2);
  cdsUnidadeMedida.AddFieldDef("DESCRICAO", ftString, 100);
  cdsUnidadeMedida.AddFieldDef("FRACIONADA", ftString, 1);
  cdsUnidadeMedida.CreateDataSet();
  cdsProduto_tipo.AddFieldDef("CODIGO", ftInteger);
  cdsProduto_tipo.AddFieldDef("TIPO", ftString, 30);
  cdsProduto_tipo.AddFieldDef("DESCRICAO", ftMemo);
  cdsProduto_tipo.CreateDataSet();

  CriaClientDataSet(cdsUnidadeMedida, "UNIDADE");
  CriaClientDataSet(cdsProduto_tipo, "PRODUTOTIPO");
}

TDMAuxiliares* TDMAuxiliares::Instancia() { return detail_dmauxiliares::instancia().get(); }

void TDMAuxiliares::CriaInstancia() { detail_dmauxiliares::instancia() = std::make_unique<TDMAuxiliares>(); }

void TDMAuxiliares::LiberaInstancia() { detail_dmauxiliares::instancia().reset(); }

std::string_view TDMAuxiliares::ClasseFallback(std::string_view pAxuliares) {
  for (const auto& [tabela, classe] : detail_dmauxiliares::kFallback)
    if (tabela == pAxuliares) return classe;
  return {};
}

void TDMAuxiliares::CriaClientDataSet(qv::data::DataSet& pClientDataset, std::string_view pAxuliares) {
  const std::filesystem::path arquivo = qv::os::InstallRoot::Auxiliares() / (std::string(pAxuliares) + ".XML");
  try {
    detail_dmauxiliares::Carrega(pClientDataset, arquivo);
    qv::core::OcultaForaDeVigencia(pClientDataset);
    return;
  } catch (const std::exception&) {
    // Missing or unreadable: read the table from the server below, when it has a class.
  }
  const std::string_view classe = ClasseFallback(pAxuliares);
  if (classe.empty()) return;
  try {
    qv::core::TClasseBase objeto(classe);
    qv::data::DataSet lido;
    objeto.CriaCamposCDS(lido, true);
    objeto.BDToClientDataset(lido);
    // Saving writes the file whole or not at all, so a broken write never leaves a half file that
    // later loads as a short table. The folder may not be there yet (a window opened before the
    // opening's cache made it): the table read must not be lost for want of it.
    std::error_code ec;
    std::filesystem::create_directories(arquivo.parent_path(), ec);
    lido.SaveToFile(arquivo);
    detail_dmauxiliares::Carrega(pClientDataset, arquivo);
    qv::core::OcultaForaDeVigencia(pClientDataset);
  } catch (const std::exception& e) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           "Tabela auxiliar " + std::string(pAxuliares) + " não carregada: " + e.what());
  }
}

void TDMAuxiliares::CriaListaComCodigo(qv::data::DataSet& lista, std::string_view tabela,
                                       std::string_view campoCodigo) {
  qv::data::DataSet origem;
  CriaClientDataSet(origem, tabela);
  lista.Close();
  lista.ClearFieldDefs();
  if (!origem.Active()) return;
  for (const auto& d : origem.FieldDefs()) lista.AddFieldDef(d.Name, d.DataType, d.Size, false);
  lista.AddFieldDef("TEXTO", qv::data::ftString, 260);
  lista.CreateDataSet();
  for (int i = 0; i < origem.FieldCount(); ++i) lista.Fields(i).DisplayLabel = origem.Fields(i).DisplayLabel;
  lista.FieldByName("TEXTO").DisplayLabel = "Descrição";
  // Every row, those out of force too: the list hides them as the table did.
  origem.SetOcultas({});
  const auto* codigo = origem.FindField(campoCodigo);
  const auto* descricao = origem.FindField("DESCRICAO");
  std::vector<std::vector<qv::data::Variant>> linhas;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    std::vector<qv::data::Variant> linha;
    for (int i = 0; i < origem.FieldCount(); ++i) linha.push_back(origem.Fields(i).Value());
    const std::string c = codigo ? codigo->AsString() : std::string();
    const std::string t = descricao ? descricao->AsString() : std::string();
    linha.emplace_back(c.empty() ? t : t.empty() ? c : c + " - " + t);
    linhas.push_back(std::move(linha));
  }
  lista.AppendRecords(std::move(linhas));
  qv::core::OcultaForaDeVigencia(lista);
  lista.First();
}

}  // namespace qv::app
