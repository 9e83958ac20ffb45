#include "fiscal/nfe/registro/OrigemNFe.h"
#include "purchases/NotaEntrada.h"

#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "fiscal/nfe/registro/PapeisNFe.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/data/DateTime.h"
#include "purchases/VinculoProduto.h"
#include "purchases/calc/CalculoEntrada.h"
#include "reports/Consulta.h"
#include "stock/ControleEstoque.h"
#include "stock/ControleEstoqueLote.h"
#include "stock/ControleEstoqueRemessa.h"
#include "stock/ControleEstoqueUsoConsumo.h"
#include "stock/DocumentoEstoque.h"
#include "purchases/PedidoCompra.h"
#include "purchases/ProdutoTransferenciaNotaEntrada.h"
#include "purchases/OrigensNFeCompras.h"

namespace qv::compras {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

constexpr std::string_view kItem = "TNotaEntradaItem";
constexpr std::string_view kLote = "TNotaEntradaItemRastreabilidade";
constexpr std::string_view kTitulo = "TTituloPagar";
constexpr int kTipoDocumentoNota = 3;
constexpr int kOrigemDocumentoNota = 2;

TNotaEntrada::Confirmacao& Pergunta() {
  static TNotaEntrada::Confirmacao c;
  return c;
}

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }

std::shared_ptr<TClasseBase> DaLinha(std::string_view classe, const qv::data::DataSet& cds) {
  std::shared_ptr<TClasseBase> o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  o->ClientDatasetToObjeto(cds);
  return o;
}

void ValidaFilho(TClasseBase& o, const char* mensagem, qv::data::DataSet& cds) {
  if (o.Valida()) return;
  cds.EnableControls();
  std::string faltam;
  for (const auto& e : o.Erro()) faltam += (faltam.empty() ? "" : "\r") + e;
  throw AppError(mensagem, faltam);
}

// Walks the rows with the controls off, back on also when a row fails.
template <class F>
void PorLinha(qv::data::DataSet& cds, F&& f) {
  cds.DisableControls();
  cds.First();
  while (!cds.Eof()) {
    f();
    cds.Next();
  }
  cds.EnableControls();
}

void Consulta(const std::string& sql, qv::data::DataSet& cds) {
  if (cds.Active()) cds.EmptyDataSet();
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(sql, qv::core::DestinoSQL(cds), "TNotaEntrada");
  cds.First();
}

}  // namespace

TNotaEntrada::TNotaEntrada() : TClasseBase("TNotaEntrada") {}

void TNotaEntrada::SetConfirmacao(Confirmacao c) { Pergunta() = std::move(c); }

void TNotaEntrada::AdicionaOld(std::string_view classe) {
  for (const auto& o : ItensOldNotaEntrada)
    if (o && o->NomeClasse() == classe) AddItemOld(o);
}

void TNotaEntrada::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  AdicionaOld(objetoitem);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  PorLinha(cds, [&] {
    auto filho = DaLinha(objetoitem, cds);
    if (codigo > 0) filho->SetCampo("CODIGONF", codigo);
    ValidaFilho(*filho, "Erro no preenchimento do NF-e", cds);
    AddItem(filho);
  });
}

void TNotaEntrada::preencheContasPagar(std::string_view objetoContaPagar, qv::data::DataSet& cds) {
  AdicionaOld(objetoContaPagar);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  PorLinha(cds, [&] {
    auto titulo = DaLinha(objetoContaPagar, cds);
    if (codigo > 0) {
      titulo->SetCampo("CODDOCUMENTO", codigo);
      titulo->SetCampo("TIPODOCUMENTO", kTipoDocumentoNota);
      titulo->SetCampo("ORIGEMDOCUMENTO", kOrigemDocumentoNota);
    }
    // A title's own key is drawn in the save's own request, with its write.
    ValidaFilho(*titulo, "Erro no preenchimento da NF-e", cds);
    AddItem(titulo);
  });
}

void TNotaEntrada::preencheItensItens(std::string_view objetoitem, qv::data::DataSet& cds,
                                      const std::vector<TListaObjetos>& List) {
  AdicionaOld(objetoitem);
  if (cds.IsEmpty()) return;
  // Keys for every row in one server call; a row keeps the key it is given, so saving the same
  // window data again updates instead of inserting twice.
  const auto chaves = qv::core::TRegistroClasses::CriaOuGenerica(objetoitem)->PegaFaixaGenerator(cds.RecordCount());
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  PorLinha(cds, [&] {
    const auto pos = static_cast<std::size_t>(cds.RecNo() - 1);
    if (cds.FieldByName("CODIGO").AsInteger() == 0 && pos < chaves.size() && chaves[pos] > 0) {
      cds.Edit();
      cds.FieldByName("CODIGO").SetValue(Variant(chaves[pos]));
      cds.Post();
    }
    auto base = DaLinha(objetoitem, cds);
    auto* item = dynamic_cast<TNotaEntradaItem*>(base.get());
    if (codigo > 0) base->SetCampo("CODIGONF", codigo);
    if (!List.empty() && Inteiro(*base, "CODIGO") == 0) {
      const auto chave = base->PegaFaixaGenerator(1);
      if (!chave.empty()) base->SetCampo("CODIGO", chave.front());
    }
    base->SetpCampoLigacaoMaster("CODIGO");
    base->SetpCampoLigacaoItens("CODNOTAENTRADAITEM");
    if (item)
      for (const auto& lista : List)
        if (!lista.empty() && lista.front() && lista.front()->NomeClasse() == kLote)
          item->preencheItensRastreablidade(kLote, ItensOldNotaEntrada, lista);
    ValidaFilho(*base, "Erro no preenchimento do NF-e", cds);
    AddItem(base);
  });
}

void TNotaEntrada::preencheItensOld(std::string_view objetoitem, const qv::data::DataSet& cds) {
  auto& linhas = const_cast<qv::data::DataSet&>(cds);
  for (linhas.First(); !linhas.Eof(); linhas.Next()) ItensOldNotaEntrada.push_back(DaLinha(objetoitem, linhas));
}

void TNotaEntrada::preencheItensOldItens(const qv::data::DataSet& cds, const std::vector<TListaObjetos>& List) {
  auto& linhas = const_cast<qv::data::DataSet&>(cds);
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    auto base = DaLinha(kItem, linhas);
    if (auto* item = dynamic_cast<TNotaEntradaItem*>(base.get()))
      for (const auto& lista : List) item->preencheItensOldItem(*item, lista);
    ItensOldNotaEntrada.push_back(base);
  }
}

void TNotaEntrada::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODUSUARIONOTA", qv::core::SessaoAtiva().IDUsuario());
  SetCampo("DATAHORAELTERACAO", qv::data::DateTime::Agora());
}

void TNotaEntrada::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  SetCampo("DATAHORAELTERACAO", qv::data::DateTime::Agora());
}

void TNotaEntrada::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGONF"); }

void TNotaEntrada::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODIGONF"); }

void TNotaEntrada::MovimentaEstoque(int op) {
  using namespace qv::estoque;
  const auto operacao = static_cast<TOperacao>(op);
  TListaObjetos lotes, lotesOld;
  const TListaObjetos& itens = operacao == toExcluir ? ListItem : Itens();
  if (operacao == toExcluir) {
    lotes = ListaDadosRastreabilidade;
  } else {
    for (const auto& i : Itens())
      if (i && i->NomeClasse() == kItem) lotes.insert(lotes.end(), i->Itens().begin(), i->Itens().end());
    for (const auto& o : ItensOld())
      if (auto* item = dynamic_cast<TNotaEntradaItem*>(o.get()))
        lotesOld.insert(lotesOld.end(), item->ItensOldNFeItem.begin(), item->ItensOldNFeItem.end());
  }
  TDocumentoClasse doc(*this);
  doc.ComLista(kItens, itens).ComLista(kItensOld, ItensOld());
  doc.ComLista(kRastreabilidade, lotes).ComLista(kRastreabilidadeOld, lotesOld);
  TControleEstoque::BaixaEstoque(NotaEntrada{doc}, operacao);
  TControleEstoqueRemessa::BaixaEstoque(NotaEntrada{doc}, operacao);
  TControleEstoqueUsoConsumo::BaixaEstoque(NotaEntrada{doc}, operacao);
  TControleEstoqueLote::BaixaEstoque(NotaEntrada{doc}, operacao);
}

void TNotaEntrada::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  MovimentaEstoque(qv::estoque::toInserir);
}

void TNotaEntrada::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  MovimentaEstoque(qv::estoque::toAlterar);
}

void TNotaEntrada::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  MovimentaEstoque(qv::estoque::toExcluir);
}

void TNotaEntrada::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  const Variant codigo = GetCampo("CODIGO");
  struct Lista {
    std::string_view classe, campo;
    TListaObjetos* destino;
  };
  const Lista listas[] = {{kItem, "CODIGONF", &ListItem},
                          {kTitulo, "CODDOCUMENTO", &ListContasPagar},
                          {kLote, "CODIGONOTAENTRADA", &ListaDadosRastreabilidade},
                          {"TNotaEntradaReferenciaNFe", "CODIGONF", &ListaNFeReferencia},
                          {"TNotaEntradaFormaPagamento", "CODIGONF", &ListaFormaPagamento}};
  // The readers hold the queued selects' targets until the batch is answered.
  std::vector<std::unique_ptr<TClasseBase>> leitores;
  qv::core::EmUmPedido([&] {
    for (const auto& l : listas) {
      l.destino->clear();
      auto& leitor = leitores.emplace_back(qv::core::TRegistroClasses::CriaOuGenerica(l.classe));
      leitor->SetFiltro(l.campo, qv::core::tcIgual, codigo, {}, true);
      if (l.classe == kTitulo) leitor->SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant(kTipoDocumentoNota), {}, true);
      leitor->BDToList(*l.destino);
    }
  });
  // Each item shows its product's stock in this company now, all items asked in one request.
  std::vector<std::int64_t> produtos;
  for (const auto& i : ListItem) produtos.push_back(Inteiro(*i, "CODPRODUTO"));
  const auto quantidades = qv::reports::TConsulta().PegaQuantidadeAtualProduto(produtos);
  for (const auto& i : ListItem) {
    const auto q = quantidades.find(Inteiro(*i, "CODPRODUTO"));
    i->SetCampo("QUANTIDADEATUAL", Variant(q == quantidades.end() ? 0.0 : q->second));
  }
}

void TNotaEntrada::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  if (perguntou_) return;
  ListaTitulosDaNota.clear();
  TClasseBase titulos(kTitulo);
  titulos.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
  titulos.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  titulos.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant(kTipoDocumentoNota), {}, true);
  titulos.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
  titulos.BDToList(ListaTitulosDaNota);
  if (ListaTitulosDaNota.empty()) return;
  std::string pergunta = "Existe títulos lançados em aberto: ";
  for (const auto& t : ListaTitulosDaNota) pergunta += ", " + t->GetCampo("NUMEROTITULO").AsString();
  pergunta += ", deseja excluir ?";
  const bool sim = Pergunta() && Pergunta()(pergunta);
  if (!sim) {
    // Declining keeps both the titles and the invoice: an invoice deleted under its open titles
    // would leave payables pointing at nothing.
    ListaTitulosDaNota.clear();
    throw qv::core::SilentAbort();
  }
}

bool TNotaEntrada::Apagar() {
  if (ListItem.empty() && ListaDadosRastreabilidade.empty() && Inteiro(*this, "CODIGO") > 0) DepoisDoRead();
  AntesDeApagar();
  bool apagou = false;
  try {
    // The titles, the children and the header reach the server together or not at all.
    qv::core::NoLote("TNotaEntrada", [&] {
      for (const auto& t : ListaTitulosDaNota) {
        if (t->GetCampo("STATUS").AsString() == "P") continue;
        qv::finance::TTituloPagar titulo;
        titulo.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
        if (titulo.Read(std::to_string(Inteiro(*t, "CODIGO")))) titulo.Apagar();
      }
      ListaTitulosDaNota.clear();
      for (auto* lista : {&ListaDadosRastreabilidade, &ListItem, &ListaNFeReferencia, &ListaFormaPagamento})
        for (const auto& filho : *lista) filho->Apagar();
      // The open-title question was asked above; the base delete must not ask it again.
      perguntou_ = true;
      apagou = TClasseBase::Apagar();
      perguntou_ = false;
    });
  } catch (...) {
    perguntou_ = false;
    ListaTitulosDaNota.clear();
    throw;
  }
  return apagou;
}

void TNotaEntrada::ImpressaoNotaEntrada(std::int64_t pCodigo, qv::data::DataSet& pCds) {
  Consulta(" SELECT CFOPNOTA, MODELO, NUMERONF, DATAEMISSAO, DATAENTRADA, NOMEFORNECEDOR, CPFCNPJFORNECEDOR, "
           " IEFORNECEDOR, TELEFONEFORNECEDOR, BASECALCULONOTA, VALORICMSNOTA, BASECALCULOSTNOTA, VALORICMSSTNOTA, "
           " VALORFRETENOTA, VALORSEGURONOTA, VALORDESCONTONOTA, VALOROUTRASDESPESASNOTA, VALORIPINOTA, "
           " VALORPRODUTOSNOTA, VALORNOTA, CONTROLEITEM, CODIGOPRODUTO, CODBARRASPRODUTO, NOMEPRODUTO, "
           " CSTCSOSNPRODUTO, ALIQUOTAICMS, UNIDADEPRODUTO, QUANTIDADEPRODUTO, VALORUNITARIOPRODUTO, "
           " VALORDESCONTOPRODUTO, VALORTOTALLIQUIDOPRODUTO FROM IMPRESSAONOTAENTRADA WHERE CODIGO = " +
               std::to_string(pCodigo) + " ORDER BY CONTROLEITEM ",
           pCds);
}

void TNotaEntrada::ImpressaoNotaEntradaCompleta(std::int64_t pCodigo, qv::data::DataSet& pCds,
                                                qv::data::DataSet& pCdsTitulos) {
  if (pCdsTitulos.Active()) pCdsTitulos.EmptyDataSet();
  // The gross profit of an item without cost is left empty rather than dividing by zero.
  Consulta(" SELECT LOCALESTOQUE, MODELO, SERIE, NUMERONF, DATAEMISSAO, DATAENTRADA, CODIGOEXFORNECEDOR, "
           " NOMEFORNECEDOR, BAIRROFORNECEDOR, LOGRADOUROFORNECEDOR, NUMEROENDERECOFORNECEDOR, MUNICIPIOFORNECEDOR, "
           " UFFORNECEDOR, TELEFONEFORNECEDOR, CPFCNPJFORNECEDOR, IEFORNECEDOR, BASECALCULONOTA, VALORICMSNOTA, "
           " BASECALCULOSTNOTA, VALORICMSSTNOTA, VALORFRETENOTA, VALORSEGURONOTA, VALORDESCONTONOTA, "
           " VALOROUTRASDESPESASNOTA, VALORIPINOTA, VALORPRODUTOSNOTA, VALORNOTA, CONTROLEITEM, CODIGOPRODUTO, "
           " NOMEPRODUTO, CFOPPRODUTO, NCMPRODUTO, CSTCSOSNPRODUTO, UNIDADEPRODUTO, QUANTIDADEPRODUTO, "
           " VALORUNITARIOPRODUTO, ALIQUOTAICMS, VALORDESCONTOPRODUTO, VALORTOTALLIQUIDOPRODUTO, VALORCUSTOPRODUTO, "
           " PRECOPRODUTO, CAST(CASE WHEN COALESCE(VALORCUSTOPRODUTO, 0) = 0 THEN NULL "
           " ELSE ((PRECOPRODUTO / VALORCUSTOPRODUTO) - 1) * 100 END AS NUMERIC(18,2)) AS PERCENTUALLUCROBRUTO "
           " FROM IMPRESSAONOTAENTRADACOMPLETA WHERE CODIGO = " +
               std::to_string(pCodigo) + " ORDER BY CONTROLEITEM ",
           pCds);
  if (pCds.IsEmpty()) return;
  Consulta(" SELECT NUMEROTITULO, DATAVENCIMENTOTITULO, PARCELA, VALORTITULO, TITULOPAGO "
           " FROM IMPRESSAONOTAENTRADACOMPLETATITULOS WHERE DOCUMENTOGERADOR = " +
               std::to_string(pCodigo) + " AND TIPODOCUMENTO = 3 ORDER BY CODIGOTITULO ",
           pCdsTitulos);
}

void TNotaEntrada::PesquisaNotas(const FiltroPesquisa& f, qv::data::DataSet& cds) {
  TNotaEntrada n;
  if (f.numero) {
    const auto texto = qv::text::Apara(f.textoNumero);
    if (texto.empty()) throw AppError("Atenção", "Digite o número da nota!");
    n.SetFiltro("NUMERONF", qv::core::tcIgual, Variant(std::string(texto)));
  }
  if (f.fornecedor) {
    const auto texto = qv::text::Apara(f.textoFornecedor);
    if (texto.empty()) throw AppError("Atenção", "Digite o fornecedor!");
    n.SetFiltro("NOMEFORNECEDOR", qv::core::tcLike, Variant(std::string(texto)));
  }
  if (f.emissao) n.SetFiltro("DATAEMISSAO", qv::core::tcBetween, f.inicio, f.fim);
  else if (f.entrada) n.SetFiltro("DATAENTRADA", qv::core::tcBetween, f.inicio, f.fim);
  // Only the list's columns travel.
  if (!cds.HasFields()) {
    using namespace qv::data;
    const std::pair<const char*, TFieldType> colunas[] = {
        {"CODIGO", ftInteger},        {"NUMERONF", ftInteger},  {"DATAEMISSAO", ftDate},
        {"DATAENTRADA", ftDate},      {"NOMEFORNECEDOR", ftString}, {"CFOP", ftString},
        {"TOTALPRODUTOS", ftFloat},   {"TOTALNOTA", ftFloat}};
    for (const auto& [nome, tipo] : colunas) cds.AddFieldDef(nome, tipo, tipo == ftString ? 60 : 0);
  }
  n.BDToClientDataset(cds);
  cds.Last();
}

qv::data::Date TNotaEntrada::GetUltimoFechamento() {
  const Variant v = GatewaySQL().ValorImediato(
      "SELECT max(esf_dt_data) FROM estoque_fechamento WHERE esf_cd_empresa = " +
          std::to_string(qv::core::SessaoAtiva().IDEmpresa()),
      "TNotaEntrada");
  if (v.IsEmptyOrNull()) return {};
  if (const auto* d = v.Get<qv::data::Date>()) return *d;
  return qv::data::Date::Parse(v.AsString()).value_or(qv::data::Date());
}

bool TNotaEntrada::NotaJaIncluida(std::int64_t numero, std::int64_t serie, std::int64_t fornecedor,
                                  std::int64_t codigoProprio) {
  // Integers only: the statement carries no outside text.
  const Variant v = GatewaySQL().ValorImediato(
      "SELECT count(*) FROM nota_entrada WHERE nen_cd_empresa = " + std::to_string(qv::core::SessaoAtiva().IDEmpresa()) +
          " AND nen_cd_numero = " + std::to_string(numero) + " AND nen_cd_serie = " + std::to_string(serie) +
          " AND nen_cd_fornecedor = " + std::to_string(fornecedor) +
          " AND nen_cd_nota_entrada <> " + std::to_string(codigoProprio),
      "TNotaEntrada");
  return v.TryInt64().value_or(0) > 0;
}

std::string TNotaEntrada::ValidaDadosNota(bool novo) const {
  std::string linhas;
  auto falta = [&](bool condicao, const char* linha) {
    if (condicao) linhas += std::string(linha) + "\r";
  };
  const std::int64_t modelo = Inteiro(*this, "MODELONOTA");
  falta(Inteiro(*this, "NUMERONF") == 0, " - Número da Nota Fiscal Inválido. ");
  falta(modelo == 0, " - Modelo da Nota Fiscal Inválido. ");
  falta(Inteiro(*this, "CODFORNECEDOR") == 0, " - Fornecedor da Nota Fiscal. ");
  falta(Inteiro(*this, "CODCFOP") == 0, " - Cfop da Nota Fiscal. ");
  falta(modelo == 55 && qv::text::Apara(GetCampo("CHAVEACESSO").AsString()).empty(), " - Chave da Nota Fiscal. ");
  falta(Inteiro(*this, "LOCALESTOQUE") == 0 && GetCampo("ALTERAESTOQUE").AsString() == "S",
        " - Selecione um local de estoque. ");
  const qv::data::Date fechamento = GetUltimoFechamento();
  const Variant entrada = GetCampo("DATAENTRADA");
  if (const auto* d = entrada.Get<qv::data::Date>(); d && !fechamento.IsZero()) {
    using namespace std::chrono;
    auto ymd = [](const qv::data::Date& x) {
      return year_month_day(year(x.Ano()), month(static_cast<unsigned>(x.Mes())), day(static_cast<unsigned>(x.Dia())));
    };
    falta(calc::MesFechado(ymd(fechamento), ymd(*d)),
          " - Data de Entrada Inválida, caso necessário desfaça o Fechamento de Estoque deste Mês . ");
  }
  // An update looks again only when number, series or supplier changed.
  const bool mudou = !novo && (!(GetCampo("NUMERONF") == GetCampoOld("NUMERONF")) ||
                               !(GetCampo("SERIENOTA") == GetCampoOld("SERIENOTA")) ||
                               !(GetCampo("CODFORNECEDOR") == GetCampoOld("CODFORNECEDOR")));
  if ((novo || mudou) && NotaJaIncluida(Inteiro(*this, "NUMERONF"), Inteiro(*this, "SERIENOTA"),
                                        Inteiro(*this, "CODFORNECEDOR"), Inteiro(*this, "CODIGO")))
    linhas += "Já existe uma nota com esta série para esse fornecedor!\r";
  return linhas;
}

TNotaEntradaItem::TNotaEntradaItem() : TClasseBase("TNotaEntradaItem") {}

void TNotaEntradaItem::preencheItensOldItem(const TClasseBase& objetopai, const TListaObjetos& List) {
  const std::int64_t controle = Inteiro(objetopai, "CONTROLEITEM");
  for (const auto& r : List)
    if (r && r->NomeClasse() == kLote && Inteiro(*r, "CONTROLE") == controle) ItensOldNFeItem.push_back(r);
}

void TNotaEntradaItem::preencheItensRastreablidade(std::string_view objetoitem, const TListaObjetos& ListOld,
                                                   const TListaObjetos& List) {
  if (Inteiro(*this, "CODIGO") > 0)
    for (const auto& o : ListOld)
      if (auto* old = dynamic_cast<TNotaEntradaItem*>(o.get()))
        for (const auto& r : old->ItensOldNFeItem)
          if (Inteiro(*r, "CODNOTAENTRADAITEM") == Inteiro(*this, "CODIGO")) AddItemOld(r);
  const std::int64_t controle = Inteiro(*this, "CONTROLEITEM");
  for (const auto& r : List) {
    if (!r || r->NomeClasse() != objetoitem || Inteiro(*r, "CONTROLE") != controle) continue;
    if (Inteiro(*this, "CODIGO") == 0) {
      const auto chave = PegaFaixaGenerator(1);
      if (!chave.empty()) SetCampo("CODIGO", chave.front());
    }
    if (Inteiro(*r, "CODNOTAENTRADAITEM") == 0) r->SetCampo("CODNOTAENTRADAITEM", GetCampo("CODIGO"));
    AddItem(r);
  }
}

void RegistraClassesCompras() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TNotaEntrada>("TNotaEntrada");
  qv::core::TClasseDeCima<qv::nfe::PapelNotaEntrada>::Instala<TNotaEntrada>();
  TRegistroClasses::Registra<TNotaEntradaItem>("TNotaEntradaItem");
  TRegistroClasses::Registra<TVinculoproduto>("TVinculoproduto");
  TRegistroClasses::Registra<TPedidoCompra>("TPedidoCompra");
  TRegistroClasses::Registra<TProdutoTransferenciaNotaEntrada>("TProdutoTransferenciaNotaEntrada");
  OrigemNFeProdutoTransfNotaEntrada();
  if (!TRegistroClasses::Registrada("TPedidoCompraItem"))
    TRegistroClasses::Registra("TPedidoCompraItem", [] { return std::make_unique<TClasseBase>("TPedidoCompraItem"); });
  if (!TRegistroClasses::Registrada("TTituloPagar")) TRegistroClasses::Registra<qv::finance::TTituloPagar>("TTituloPagar");
  for (const char* c : {"TNotaEntradaItemRastreabilidade", "TNotaEntradaReferenciaNFe", "TNotaEntradaFormaPagamento"})
    if (!TRegistroClasses::Registrada(c))
      TRegistroClasses::Registra(c, [c] { return std::make_unique<TClasseBase>(c); });
}

}  // namespace qv::compras
