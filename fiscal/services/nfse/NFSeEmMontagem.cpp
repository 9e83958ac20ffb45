/*
 * Builds a new service note in memory, in two datasets, without a window. The defaults are read
 * from the logged company's configuration and registration, and Inicia writes them into a single
 * header row along with the taker, if found. Each IncluiItem then adds one line and recalculates
 * the header's totals. Inicia has to run first, since it creates the datasets and the row the
 * other methods read.
 */
#include "fiscal/services/nfse/NFSeEmMontagem.h"

#include <initializer_list>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/services/nfse/CalculoNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "platform/data/Variant.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::servicos {

using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// Opens an edit only from browse, so a row being inserted goes on being inserted. Nothing is
// posted here: that is left to the caller.
qv::data::Field& Campo(DataSet& ds, const char* nome) {
  if (ds.State() == DataSetState::dsBrowse) ds.Edit();
  return ds.FieldByName(nome);
}
void Poe(DataSet& ds, const char* nome, const Variant& v) {
  if (v.IsEmptyOrNull()) Campo(ds, nome).Clear();
  else Campo(ds, nome).SetValue(v);
}

}  // namespace

PadroesNovaNFSe LePadroesNovaNFSe(TipoOrigemNFSe origem) {
  PadroesNovaNFSe p;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocNFSE);
  p.ambiente = static_cast<int>(cfg.NFSe().ambiente());
  p.empresa = qv::core::EmpresaLogada();
  // Without a connection the state and municipality keep the structure's initial values.
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    p.uf = dao->CampoEmpresa("UF");
    // Punctuation is dropped before the conversion, so 3.550.308 reads as 3550308; a code with no
    // digits leaves the default.
    const auto municipio = qv::text::SoDigitos(dao->CampoEmpresa("CODMUNICIPIO"));
    if (!municipio.empty()) p.codMunicipio = qv::text::InteiroCampo<std::int64_t>(municipio, "CODMUNICIPIO");
  }
  p.emissao = qv::data::Date::Hoje();
  p.origem = origem;
  return p;
}

// Expects a row in insertion or open to editing, and leaves it unposted.
void PreencheCabecalhoNovaNFSe(DataSet& dados, const PadroesNovaNFSe& p) {
  Poe(dados, "LOCALDESTINOOPER", Variant(1));
  Poe(dados, "NATUREZA", Variant(1));
  Poe(dados, "UF", Variant(p.uf));
  Poe(dados, "CODPAIS", Variant(1058));
  if (p.codMunicipio > 0) Poe(dados, "CODMUNICIPIO", Variant(p.codMunicipio));
  Poe(dados, "ALIQUOTAISS", Variant(5.0));
  Poe(dados, "DATAEMISSAO", Variant(p.emissao));
  // The amounts start at zero rather than null, so they hold a number before any line is added.
  for (const char* v : {"VALORSERVICO", "VALORDEDUCAO", "BASECALCULO", "VALORISS", "VALORLIQUIDO", "BCPIS", "VALORPIS",
                        "BCCOFINS", "VALORCOFINS"})
    Poe(dados, v, Variant(0.0));
  Poe(dados, "ISSRETIDO", Variant("N"));
  Poe(dados, "TIPONFSE", Variant(0));
  Poe(dados, "EMISSAOSITE", Variant(0));
  Poe(dados, "SITUACAO", Variant(static_cast<int>(kNFSeNaoProcessada)));
  Poe(dados, "AMBIENTE", Variant(p.ambiente));
  Poe(dados, "CODEMPRESA", Variant(p.empresa));
  // Every origin that has a mark column gets an explicit S or N, so at most the note's own origin
  // is S; an origin without a column is passed over.
  for (TipoOrigemNFSe o : OrigensNFSe())
    if (o->marcaNaNota) Poe(dados, o->marcaNaNota, Variant(o == p.origem ? "S" : "N"));
}

// A null person removes the taker, clearing the key, the external code and the name together so
// that none is left from an earlier one.
void GravaTomadorNFSe(DataSet& dados, const qv::core::TClasseBase* pessoa) {
  if (!pessoa) {
    for (const char* c : {"CODTOMADOR", "CODEXTOMADOR", "NOMETOMADOR"}) Campo(dados, c).Clear();
    return;
  }
  Poe(dados, "CODTOMADOR", pessoa->GetCampo("CODIGO"));
  Poe(dados, "CODEXTOMADOR", pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(dados, "NOMETOMADOR", pessoa->GetCampo("NOME"));
}

// The row must already be in insertion or edit, as no edit is opened here. Names the dataset lacks
// are skipped, and an empty text makes the field null, while a text that does not parse in a
// numeric field is stored as 0: "abc" in an integer column gives 0, "" gives null.
void EscreveCamposNFSe(DataSet& itens, const std::vector<CampoNFSe>& item) {
  for (const auto& [nome, texto] : item) {
    auto* f = itens.FindField(nome);
    if (!f) continue;
    if (texto.empty()) {
      f->Clear();
    } else if (f->DataType() == qv::data::ftSmallint || f->DataType() == qv::data::ftInteger ||
               f->DataType() == qv::data::ftLargeint) {
      f->SetValue(Variant(qv::data::ParseInteiro(texto).value_or(0)));
    } else if (f->DataType() == qv::data::ftFloat || f->DataType() == qv::data::ftCurrency) {
      const double v = qv::data::ParseNumero(texto).value_or(0);
      f->SetValue(f->DataType() == qv::data::ftCurrency ? Variant(qv::data::Currency::FromDouble(v)) : Variant(v));
    } else {
      f->SetValue(Variant(texto));
    }
  }
}

void TNFSeEmMontagem::Inicia(const PadroesNovaNFSe& p, std::int64_t codEx) {
  // The fields are defined from the record classes before CreateDataSet, which needs them; a
  // dataset already active is not created again.
  qv::core::TRegistroClasses::CriaOuGenerica("TNFSe")->CriaCamposCDS(nota->cdsDados, true);
  qv::core::TRegistroClasses::CriaOuGenerica("TNFSeItem")->CriaCamposCDS(nota->cdsItens, true);
  if (!nota->cdsDados.Active()) nota->cdsDados.CreateDataSet();
  if (!nota->cdsItens.Active()) nota->cdsItens.CreateDataSet();
  nota->cdsDados.Append();
  PreencheCabecalhoNovaNFSe(nota->cdsDados, p);
  // Kept even when the search below finds nobody, so the code asked for is not lost with the
  // missing taker.
  codExTomador = codEx;
  // The same reading the window's code search makes before it opens the search list.
  if (codEx > 0) {
    qv::core::TClasseBase pessoa("TPessoa");
    pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codEx));
    // Only a person marked as a client is accepted; any other with the same external code leaves
    // the note without a taker.
    pessoa.SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
    if (pessoa.Read() && pessoa.GetCampo("CODIGO").TryInt64().value_or(0) > 0) GravaTomadorNFSe(nota->cdsDados, &pessoa);
  }
  nota->cdsDados.Post();
}

bool TNFSeEmMontagem::TemTomador() const {
  // A key of zero counts as no taker, like a null one.
  const auto& f = nota->cdsDados.FieldByName("CODTOMADOR");
  return !f.IsNull() && f.AsInteger() > 0;
}

std::string TNFSeEmMontagem::UF() const { return nota->cdsDados.FieldByName("UF").AsString(); }

std::int64_t TNFSeEmMontagem::CodMunicipio() const {
  const auto& f = nota->cdsDados.FieldByName("CODMUNICIPIO");
  return f.IsNull() ? 0 : f.AsInteger();
}

void TNFSeEmMontagem::IncluiItem(const std::vector<CampoNFSe>& item) {
  // The line's amounts are calculated while it is still being inserted, the service value ahead of
  // the two taxes, and it is posted before the totals so that they are taken over complete rows.
  nota->cdsItens.Append();
  EscreveCamposNFSe(nota->cdsItens, item);
  CalculaValorServicoNFSe(nota->cdsItens);
  CalculaValorCofins(nota->cdsItens);
  CalculaValorPIS(nota->cdsItens);
  nota->cdsItens.Post();
  // The totals are given a way to draw a note key: `novaChave` when the caller set one, otherwise
  // the note's own sequence through a temporary record.
  CalculaTotalNFSe(nota->cdsDados, nota->cdsItens, novaChave ? novaChave : [] { return TNFSe().RodaGenerator(); });
  // The header is posted if the totals left it in edit, so each call ends with both datasets
  // posted.
  if (nota->cdsDados.State() != DataSetState::dsBrowse) nota->cdsDados.Post();
}

}  // namespace qv::servicos
