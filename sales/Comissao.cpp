#include "sales/Comissao.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::data::DataSet;
using qv::data::Variant;

namespace {

constexpr const char* kClasseItem = "TComissaoDadosProduto";

std::string Linhas(const std::vector<std::string>& erros) {
  std::string r;
  for (const auto& e : erros) r += (r.empty() ? "" : "\r") + e;
  return r;
}

bool Marcado(const qv::data::Registro& r) { return r["ALTERADO"].AsString() == "S"; }

// Runs `f` in one write batch, committed under the table's class; any failure rolls it back.
template <class F>
void EmLote(F f) {
  auto& gw = GatewaySQL();
  gw.AbreTransacaoWeb();
  try {
    f();
    if (!gw.ComiteWeb("TComissaoDados")) throw AppError("Erro ao realizar a operação");
  } catch (...) {
    if (gw.EmTransacao()) gw.RollbackWeb();
    throw;
  }
}

}  // namespace

TComissaoDados::TComissaoDados() : TClasseBase("TComissaoDados") {}

void TComissaoDados::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}

void TComissaoDados::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (!FiltroByName("CODEMPRESA")) SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

void TComissaoDados::preencheItens(std::string_view classeItem, DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODCOMISSAODADOS", "Erro no preenchimento do cadastro de comissão");
}

bool TComissaoDados::AtualizaDadosComissaoProdutos(DataSet& cds) {
  // One statement for every row: the server runs one command per write, and one UPDATE over a list
  // of values costs one pass whatever the number of rows.
  std::string valores;
  cds.DisableControls();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const bool primeira = valores.empty();
    valores += (primeira ? "(" : ", (") + std::to_string(cds.FieldByName("CODIGO").AsInteger()) + ", " +
               qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAVISTA").AsFloat()) + (primeira ? "::numeric, " : ", ") +
               qv::text::NumeroGeral(cds.FieldByName("PERCENTCOMISSAOAPRAZO").AsFloat()) + (primeira ? "::numeric)" : ")");
  }
  cds.EnableControls();
  if (valores.empty()) return true;
  const TClasseBase item(kClasseItem);
  std::string sql = item.ConverteClasseToSQL(
      " UPDATE TComissaoDadosProduto SET  TComissaoDadosProduto.PERCENTCOMISSAOAVISTA = v.avista , "
      " TComissaoDadosProduto.PERCENTCOMISSAOAPRAZO = v.aprazo FROM @VALORES WHERE TComissaoDadosProduto.CODIGO = "
      "v.codigo ");
  // Columns of an UPDATE's SET take no table name.
  const std::string prefixo = item.TabelaPropria() + ".";
  for (auto p = sql.find(prefixo); p != std::string::npos; p = sql.find(prefixo, p)) sql.replace(p, prefixo.size(), " ");
  sql.replace(sql.find("@VALORES"), 8, "(VALUES " + valores + ") AS v (codigo, avista, aprazo)");
  try {
    GatewaySQL().Executa(std::string(qv::text::Apara(sql)), kClasseItem);
  } catch (const std::exception& e) {
    Erro().push_back(e.what());
    return false;
  }
  return true;
}

void ListaProdutosComissao(DataSet& produtos, std::int64_t empresa, std::int64_t tabela,
                           std::optional<std::int64_t> grupo) {
  if (!produtos.Active()) {
    using qv::data::ftFloat;
    using qv::data::ftInteger;
    using qv::data::ftString;
    for (const char* campo : {"CODIGO", "CODCOMISSAODADOS", "CODPRODUTOCOMISSAODADOS", "CODIGOEXTERNOPRODUTO"})
      produtos.AddFieldDef(campo, ftInteger);
    produtos.AddFieldDef("NOMEPRODUTO", ftString, 120);
    produtos.AddFieldDef("PERCENTCOMISSAOAVISTA", ftFloat);
    produtos.AddFieldDef("PERCENTCOMISSAOAPRAZO", ftFloat);
    produtos.AddFieldDef("CODGRUPO", ftInteger);
    produtos.AddFieldDef("ALTERADO", ftString, 1);
    produtos.CreateDataSet();
  }
  qv::reports::TConsulta c;
  if (grupo) c.SetFiltroView("CODGRUPO", qv::core::ftInteger, qv::core::tcIgual, Variant(*grupo));
  DataSet lidos;
  c.pesquisaComissaoDadosProduto(lidos, empresa, tabela);
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(static_cast<std::size_t>(lidos.RecordCount()));
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    std::vector<Variant> l;
    for (int i = 0; i < lidos.FieldCount(); ++i) l.push_back(lidos.Fields(i).Value());
    l.push_back(Variant("N"));
    linhas.push_back(std::move(l));
  }
  produtos.EmptyDataSet();
  produtos.AppendRecords(std::move(linhas));
  produtos.First();
}

TResultadoReplicacao ReplicaComissoes(DataSet& produtos, double aVista, double aPrazo,
                                      std::optional<std::int64_t> grupo) {
  if (!produtos.Active() || produtos.IsEmpty()) return {true, "Sem produtos para continuar!"};
  if (aVista == 0 && aPrazo == 0) return {true, " Valores da comissão são inválido!"};
  const bool avista = !(aVista == 0 && aPrazo > 0);
  const bool aprazo = !(aVista > 0 && aPrazo == 0);
  TResultadoReplicacao r{false, "Comissões replicadas com sucesso."};
  produtos.DisableControls();
  if (grupo) {
    const Variant g(*grupo);
    produtos.SetFilter([g](const qv::data::Registro& linha) { return linha["CODGRUPO"] == g; });
    produtos.SetFiltered(true);
  }
  if (produtos.IsEmpty()) {
    r.mensagem = "Não existe produtos para esse grupo!";
  } else {
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
      produtos.Edit();
      if (avista) produtos.FieldByName("PERCENTCOMISSAOAVISTA").SetValue(Variant(aVista));
      if (aprazo) produtos.FieldByName("PERCENTCOMISSAOAPRAZO").SetValue(Variant(aPrazo));
      produtos.FieldByName("ALTERADO").SetValue(Variant("S"));
      produtos.Post();
      ++r.linhas;
    }
  }
  produtos.SetFiltered(false);
  produtos.SetFilter({});
  produtos.SetIndexFieldNames("CODIGOEXTERNOPRODUTO");
  produtos.First();
  produtos.EnableControls();
  return r;
}

std::int64_t IncluiComissao(const DataSet& cabecalho, DataSet& produtos) {
  TComissaoDados tabela;
  EmLote([&] {
    tabela.ClientDatasetToObjeto(cabecalho);
    tabela.LimpaItens();
    if (tabela.GetCampo("CODCOMISSAOTIPO").TryInt64().value_or(0) == 2 && produtos.Active()) {
      tabela.preencheItens(kClasseItem, produtos);
    } else if (tabela.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      const auto chave = tabela.PegaFaixaGenerator(1);
      if (!chave.empty() && chave.front() > 0) tabela.SetCampo("CODIGO", chave.front());
    }
    tabela.Insere("CODIGO", "CODCOMISSAODADOS");
    if (!tabela.Ferro().empty()) throw AppError("Erro ao Incluir", Linhas(tabela.Ferro()));
  });
  return tabela.GetCampo("CODIGO").TryInt64().value_or(0);
}

void GravaComissao(qv::core::TClasseBase& tabela, const DataSet& cabecalho, DataSet& produtos) {
  EmLote([&] {
    tabela.ClientDatasetToObjeto(cabecalho);
    tabela.LimpaItens();
    tabela.Valida();
    tabela.Atualiza();
    if (!tabela.Ferro().empty()) throw AppError("Erro ao alterar", Linhas(tabela.Ferro()));
    if (tabela.GetCampo("CODCOMISSAOTIPO").TryInt64().value_or(0) == 2 && produtos.Active()) {
      // Rows marked by a replication or by typing: those with a key are updated in one text, the
      // products listed without a row yet get one.
      DataSet alterados, novos;
      produtos.SetFilter([](const qv::data::Registro& r) { return Marcado(r) && r["CODIGO"].TryInt64().value_or(0) > 0; });
      produtos.SetFiltered(true);
      alterados.CopyFrom(produtos);
      produtos.SetFilter([](const qv::data::Registro& r) { return Marcado(r) && r["CODIGO"].TryInt64().value_or(0) <= 0; });
      novos.CopyFrom(produtos);
      produtos.SetFiltered(false);
      produtos.SetFilter({});
      TComissaoDados linhas;
      if (!linhas.AtualizaDadosComissaoProdutos(alterados)) throw AppError("Erro ao Alterar", Linhas(linhas.Ferro()));
      if (!novos.IsEmpty()) {
        TComissaoDados mestre;
        mestre.SetCampo("CODIGO", tabela.GetCampo("CODIGO"));
        mestre.preencheItens(kClasseItem, novos);
        for (const auto& item : mestre.Itens()) item->Insere();
      }
    }
    tabela.SetBloqueado(false);
  });
}

void RegistraClassesComissao() {
  qv::core::TRegistroClasses::Registra<TComissaoDados>("TComissaoDados");
}

}  // namespace qv::vendas
