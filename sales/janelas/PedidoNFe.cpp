#include "sales/janelas/PedidoNFe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/janelas/ConstrutorNFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using qv::nfe::GravaCampo;
using qv::nfe::InteiroCampo;
using qv::nfe::TextoCampo;
using qv::nfe::ValorCampo;

RegrasNFeVenda LeRegrasNFeVenda() {
  RegrasNFeVenda r;
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    r.tipoImposto = static_cast<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1));
    r.ufEmpresa = qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF")));
    auto taxa = [dao](const char* c) { return Currency::Parse(qv::text::Apara(dao->CampoEmpresa(c))).value_or(Currency()); };
    r.aliquotaPis = taxa("TRIBUTACAOPIS");
    r.aliquotaCofins = taxa("TRIBUTACAOCOFINS");
  }
  qv::app::TEmpresaConfiguracao pedido;
  pedido.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
  r.usaDesconto = pedido.Pedido().utilizadescontogerarnfe() == "S";
  qv::app::TEmpresaConfiguracao nfe;
  nfe.Ler(qv::core::EmpresaLogada(), qv::app::tpDocNFE);
  r.observacao = nfe.NFe().observacaogeral();
  return r;
}

std::string InformacaoComplementarNFeVenda(const RegrasNFeVenda& r, const std::string& referencia) {
  return r.tipoImposto == 3 ? kSimplesNFeVenda + r.observacao + "\r\n" + referencia : r.observacao + referencia;
}

void GravaUnidadeTributadaECusto(DataSet& itens, const qv::core::TClasseBase& linha, Currency quantidade) {
  const auto moeda = [&linha](const char* c) {
    const auto& v = linha.GetCampo(c);
    return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
  };
  if (linha.GetCampo("CODUNIDADETRIBUTADA").TryInt64().value_or(0) > 0) {
    const Currency porUnidade = moeda("QUANTIDADETRIBUTADA");
    GravaCampo(itens, "QUANTIDADEUNITTRIBUTADA", Variant(porUnidade));
    GravaCampo(itens, "QUANTIDADETRIBUTADA", Variant(porUnidade * quantidade));
    GravaCampo(itens, "CODUNIDADETRIBUTADA", linha.GetCampo("CODUNIDADETRIBUTADA"));
  } else {
    GravaCampo(itens, "QUANTIDADEUNITTRIBUTADA", Variant(quantidade));
    GravaCampo(itens, "QUANTIDADETRIBUTADA", Variant(quantidade));
    GravaCampo(itens, "CODUNIDADETRIBUTADA", linha.GetCampo("CODUNIDADESAIDA"));
  }
  const Currency custo = moeda("VALORCUSTOPRODUTO");
  GravaCampo(itens, "VALORCUSTO", Variant(custo));
  GravaCampo(itens, "VALORCUSTOTOTAL", Variant((custo * quantidade).Arredonda(2)));
}

FechaAoConcluir::~FechaAoConcluir() {
  if (janela_) janela_->close();
}

namespace {

using Regras = RegrasNFeVenda;
constexpr const char* kSimples = kSimplesNFeVenda;

// The item CFOP list by key and by text, whatever the recipient filter shows of it.
struct Cfops : qv::nfe::calc::CfopsDosItens {
  std::map<std::int64_t, std::string> movimenta;

  explicit Cfops(DataSet& lista) {
    const bool filtrada = lista.Filtered();
    lista.SetFiltered(false);
    for (lista.First(); !lista.Eof(); lista.Next()) {
      const auto k = InteiroCampo(lista, "CODIGO");
      texto[k] = TextoCampo(lista, "CFOP");
      codigo.emplace(TextoCampo(lista, "CFOP"), k);
      movimenta[k] = TextoCampo(lista, "MOVIMENTAESTOQUE");
    }
    lista.SetFiltered(filtrada);
  }
};

// What every item of the note shares while the items are written.
struct Fill {
  qv::nfe::TNFeEmMontagem& nfe;
  const Regras& regras;
  Cfops cfops;
  bool outroEstado = false;
  std::string alteraEstoqueOperacao = "S";
  std::int64_t localEstoque = 0;
  Currency peso;
  Currency descontos;
};

Fill PreparaFill(qv::nfe::TNFeEmMontagem& j, const Regras& r) {
  Fill f{j, r, Cfops(j.cdsComboCFOPItens)};
  std::string uf = j.destinatario.UFMaiuscula();
  if (uf.empty()) {
    // The recipient's state from its principal address.
    qv::core::TClasseBase pessoa("TPessoa");
    if (pessoa.Read(std::to_string(InteiroCampo(j.cdsDados, "CODDESTINATARIO"))))
      uf = qv::text::Maiusculas(qv::text::Apara(pessoa.GetCampo("UF").AsString()));
  }
  f.outroEstado = !uf.empty() && uf != r.ufEmpresa;
  if (j.cdsComboCFOP.Locate("CODIGO", {Variant(InteiroCampo(j.cdsDados, "CODCFOP"))}))
    f.alteraEstoqueOperacao = TextoCampo(j.cdsComboCFOP, "ALTERAESTOQUE");
  if (f.alteraEstoqueOperacao.empty()) f.alteraEstoqueOperacao = "S";
  const auto local = InteiroCampo(j.cdsDados, "LOCALESTOQUE");
  if (j.cdsLocalEstoque.Active() && j.cdsLocalEstoque.Locate("CODIGO", {Variant(local)})) f.localEstoque = local;
  else if (j.cdsLocalEstoque.Active() && j.cdsLocalEstoque.Locate("PRINCIPAL", {Variant("S")}))
    f.localEstoque = InteiroCampo(j.cdsLocalEstoque, "CODIGO");
  return f;
}

// An order item as the note's tax choice reads it.
qv::nfe::calc::ItemDeVenda ItemDeVenda(const DataSet& it) {
  return {static_cast<int>(InteiroCampo(it, "TIPO")), ValorCampo(it, "VALORICMSST"),
          TextoCampo(it, "PERREDUCAOZERADA") == "S", ValorCampo(it, "PERCENTUALREDBC"),
          InteiroCampo(it, "CODCFOPSAIDA"), TextoCampo(it, "CFOPSAIDA"), static_cast<int>(InteiroCampo(it, "CODCSTSAIDA")),
          static_cast<int>(InteiroCampo(it, "CODCSOSN")), ValorCampo(it, "MVA")};
}

// The item row the protocol just appended, written from one order item. `cfopST` is the CFOP key
// the ST items take (0: their own outgoing CFOP); `controle` the item number (0: keep the row's).
void EscreveItem(Fill& f, qv::nfe::TConstrutorNFe& c, const DataSet& it, std::int64_t cfopST, std::int64_t controle,
                 bool lote) {
  auto& i = f.nfe.cdsItens;
  auto poe = [&i](const char* campo, const Variant& v) { i.FieldByName(campo).SetValue(v); };
  if (controle > 0) poe("CONTROLEITEM", Variant(controle));
  poe("CODPRODUTO", Variant(InteiroCampo(it, "CODPRODUTO")));
  poe("CODIGOEXTERNOPRODUTO", Variant(InteiroCampo(it, "CODIGOEXTERNOPRODUTO")));
  poe("NOMEPRODUTO", Variant(TextoCampo(it, "NOMEPRODUTO")));

  const auto trib = qv::nfe::calc::TributacaoItemDeVenda(ItemDeVenda(it), cfopST, lote, f.outroEstado, f.cfops);
  const std::int64_t cfop = trib.cfop;
  poe("CODCFOP", Variant(cfop));
  const Currency reducao = ValorCampo(it, "PERCENTUALREDBC");
  const std::string zerada = TextoCampo(it, "PERREDUCAOZERADA") == "S" ? "S" : "N";
  poe("ALIQUOTAICMS", Variant(ValorCampo(it, "ALIQUOTAICMS")));
  poe("PERCENTUALREDBC", Variant(reducao));
  poe("PERREDUCAOZERADA", Variant(zerada));
  poe("PERCENTUALREDBCST", Variant(reducao));
  poe("PERREDUCAOSTZERADA", Variant(zerada));
  poe("CODCST", Variant(trib.cst));
  poe("CODCSOSN", Variant(trib.csosn));
  poe("MVA", Variant(trib.mva));
  poe("ALIQUOTAISS", Variant(ValorCampo(it, "ALIQUOTAISS")));
  if (const auto m = f.cfops.movimenta.find(cfop); m != f.cfops.movimenta.end()) {
    poe("MOVIMENTAESTOQUE", Variant(m->second.empty() ? std::string("S") : m->second));
    poe("ALTERAESTOQUE", Variant(f.alteraEstoqueOperacao));
  } else {
    poe("MOVIMENTAESTOQUE", Variant("S"));
    poe("ALTERAESTOQUE", Variant("S"));
  }
  poe("MODBCST", Variant(4));
  poe("LOCALESTOQUE", Variant(f.localEstoque));

  const Currency quantidade = ValorCampo(it, "QUANTIDADE");
  if (InteiroCampo(it, "CODUNIDADETRIBUTADA") > 0) {
    poe("QUANTIDADEUNITTRIBUTADA", Variant(ValorCampo(it, "QUANTIDADETRIBUTADA")));
    poe("QUANTIDADETRIBUTADA", Variant(ValorCampo(it, "QUANTIDADETRIBUTADA") * quantidade));
    poe("CODUNIDADETRIBUTADA", Variant(InteiroCampo(it, "CODUNIDADETRIBUTADA")));
  } else {
    poe("QUANTIDADEUNITTRIBUTADA", Variant(quantidade));
    poe("QUANTIDADETRIBUTADA", Variant(quantidade));
    poe("CODUNIDADETRIBUTADA", Variant(InteiroCampo(it, "CODUNIDADESAIDA")));
  }
  poe("TIPO", Variant(InteiroCampo(it, "TIPO")));
  poe("CODUNIDADE", Variant(InteiroCampo(it, "CODUNIDADESAIDA")));
  poe("CODCSTORIGEM", Variant(InteiroCampo(it, "CODORIGEMCSTSAIDA")));
  poe("CODCSTPIS", Variant(InteiroCampo(it, "CODCSTPISSAIDA")));
  poe("CODCSTCOFINS", Variant(InteiroCampo(it, "CODCSTCOFINSSAIDA")));
  poe("ALIQUOTACOFINS", Variant(f.regras.aliquotaCofins));
  poe("ALIQUOTAPIS", Variant(f.regras.aliquotaPis));
  poe("IMPOSTOFEDERAL", Variant(ValorCampo(it, "IMPNACIONALFEDERAL")));
  poe("IMPOSTOESTADUAL", Variant(ValorCampo(it, "IMPESTADUAL")));
  poe("IMPOSTOMUNICIPAL", Variant(ValorCampo(it, "IMPMUNICIPAL")));
  poe("INDICADORTOTAL", Variant(1));
  poe("QUANTIDADE", Variant(quantidade));

  if (!f.regras.usaDesconto) {
    // The order's discounts go into the unit price; no discount is sent.
    const Currency liquido = ValorCampo(it, "VALORLIQUIDO") - ValorCampo(it, "VALORICMSST");
    poe("VALORUNITARIO", Variant(quantidade == 0 ? liquido : liquido / quantidade));
  } else {
    const Currency desconto = ValorCampo(it, "DESCONTO") + ValorCampo(it, "DESCONTOPEDIDOITEM");
    poe("VALORUNITARIO", Variant(ValorCampo(it, "VALORUNITARIO")));
    poe("DESCONTOPERCENTUAL", Variant("N"));
    poe("VALORDESCONTO", Variant(desconto));
    f.descontos += desconto;
  }
  if (InteiroCampo(it, "GRADE") > 0) {
    poe("GRADE", Variant(InteiroCampo(it, "GRADE")));
    poe("GRADEDESCRICAO", Variant(TextoCampo(it, "GRADEDESCRICAO")));
  }
  const Currency custo = ValorCampo(it, "CUSTOUNITARIO");
  poe("VALORCUSTO", Variant(custo));
  poe("VALORCUSTOTOTAL", Variant(custo * quantidade));
  if (InteiroCampo(it, "CODCAIXA") > 0) poe("ALTERAESTOQUE", Variant("N"));
  c.FechaItem();
  f.peso += ValorCampo(it, "PESOTOTALITEM");
}

// Stock change of the header, fixed for the window's check box: an order taken at a cash desk
// already moved it.
void AlteraEstoque(qv::nfe::TNFeEmMontagem& m, bool caixa) {
  GravaCampo(m.cdsDados, "ALTERAESTOQUE", Variant(caixa ? "N" : "S"));
  m.estoqueFixo = caixa;
}

// The orders of `lista` (and the logged company) as the items' query filters them.
void FiltraItensPedidos(qv::reports::TConsulta& q, const std::string& lista) {
  // The keys as the IN filter takes them: "( 15 , 16 )".
  std::string in;
  for (auto k : qv::nfe::CodigosDaLista(lista)) in += (in.empty() ? "( " : " , ") + std::to_string(k);
  in += " )";
  q.SetFiltroViewLista("CODIGOPEDIDO", qv::core::ftInteger, qv::core::tcIn, qv::core::TListaIn::Verificada(in));
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

// The items of the orders of `lista`, in query order, and their payments summed per code.
void LeItensPedidos(const std::string& lista, DataSet& itens, DataSet* pagamentos) {
  auto filtra = [&lista](qv::reports::TConsulta& q) { FiltraItensPedidos(q, lista); };
  qv::reports::TConsulta q;
  filtra(q);
  q.PegaDadosProdutosVariosPedidosNfe(itens);
  if (pagamentos) {
    qv::reports::TConsulta p;
    filtra(p);
    p.PegaDadosFormasPagamentosVariosPedidosNfe(*pagamentos);
  }
}

// Opened by name: the CFOP of the ST items, preselected; 0 when the dialog is missing.
std::int64_t EscolheCfopST(QWidget* dono, bool comST) {
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Input_NFECFOP");
  std::unique_ptr<QWidget> w(entrada ? entrada->fabrica(dono) : nullptr);
  auto* dialogo = qobject_cast<QDialog*>(w.get());
  if (!dialogo) throw qv::core::AppError("Janela de escolha do CFOP não disponível.");
  dialogo->setProperty(
      "Texto", comST ? QStringLiteral("Pedido possui produtos com Subst. Tributaria\r\nConfirme o Cfop para emissão da "
                                      "nfe.")
                     : QStringLiteral("Pedido possui produtos com Subst. Tributaria, porém foi faturado sem Subst. "
                                      "Tributaria. \r\nConfirme o Cfop para emissão da nfe."));
  dialogo->setProperty("ItemIndex", comST ? 2 : 1);
  dialogo->exec();
  return dialogo->property("Valor").toInt();
}

// The order's open titles, read into `lidos` (a read batch may hold it).
void LeTitulosDoPedido(std::int64_t pCodigoPedido, DataSet& lidos) {
  qv::core::TClasseBase titulos("TTituloReceber");
  titulos.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(pCodigoPedido));
  titulos.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant("3"));
  titulos.SetFiltro("STATUS", qv::core::tcDiferente, Variant("B"));
  titulos.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  titulos.CriaCamposCDS(lidos, true);
  titulos.BDToClientDataset(lidos);
}

// The order's open titles (as LeTitulosDoPedido read them) become the note's duplicates "001", "002", ...
void AdicionaDuplicatasNFViaPedido(qv::nfe::TDadosNFe& j, DataSet& lidos) {
  if (!lidos.Active() || lidos.IsEmpty()) return;
  auto& d = j.cdsDuplicata;
  d.EmptyDataSet();
  int n = 0;
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    d.Append();
    d.FieldByName("NUMERODUPLICATA").SetValue(Variant(qv::core::API::strzero(std::to_string(++n), 3)));
    d.FieldByName("DATAVENCIMENTO").SetValue(lidos.FieldByName("VENCIMENTO").Value());
    d.FieldByName("VALORDUPLICATA").SetValue(Variant(lidos.FieldByName("VALOR").AsCurrency()));
    d.FieldByName("NUMEROTITULO").SetValue(Variant(lidos.FieldByName("CODIGO").Value().TryInt64().value_or(0)));
    d.Post();
  }
}

// ---- marking mode ----

struct Marcacao {
  qv::ui::RibbonGroup* barra = nullptr;
};
std::map<const TForm_Cadastro_Pedido*, Marcacao>& Marcacoes() {
  static std::map<const TForm_Cadastro_Pedido*, Marcacao> m;
  return m;
}
qv::ui::RibbonGroup* BarraMarcacao(const TForm_Cadastro_Pedido& j) {
  const auto it = Marcacoes().find(&j);
  return it == Marcacoes().end() ? nullptr : it->second.barra;
}
bool EmMarcacao(const TForm_Cadastro_Pedido& j) {
  auto* b = BarraMarcacao(j);
  return b && !b->isHidden();
}

void MostraColunaMarca(TForm_Cadastro_Pedido& j, bool mostra) {
  auto* g = j.Grid();
  if (!g) return;
  if (auto* m = qobject_cast<qv::core::gui::DataSetTableModel*>(g->model()))
    if (const int c = m->ColunaDoCampo("MARCADO"); c >= 0) {
      g->setColumnHidden(c, !mostra);
      // The mark comes first, where the user looks while marking.
      if (mostra) g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(c), 0);
    }
}

bool Marcado(const DataSet& p) {
  const auto* f = p.FindField("MARCADO");
  return f && !f->IsNull() && f->AsBoolean();
}

class TeclaMarca : public QObject {
 public:
  explicit TeclaMarca(TForm_Cadastro_Pedido& j) : QObject(&j), j_(j) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space && EmMarcacao(j_)) {
      qv::ui::guarded([this] { SelecionaMarcado(j_); });
      return true;
    }
    return QObject::eventFilter(alvo, e);
  }

 private:
  TForm_Cadastro_Pedido& j_;
};

}  // namespace

// ---------------------------------------------------------------- one order

void GeraNFePedido(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  auto aviso = [](const char* texto) { API::Mensagem(texto, TMensagem::TmAdvertencia); };
  if (!p.Active() || p.IsEmpty() || InteiroCampo(p, "CODIGO") <= 0) return aviso("Informe pedido para continuar!");
  if (TextoCampo(p, "STATUS") == "C") return aviso("Pedido já cancelado. Não é possível gerar NF-e.");
  if (InteiroCampo(p, "TIPODOCUMENTO") == 1)
    return aviso("Pedido já capturado por uma NF-e. Não é possível gerar NF-e novamente.");
  if (InteiroCampo(p, "TIPODOCUMENTO") == 2) return aviso("Pedido já capturado por uma NFC-e. Não é possível gerar NF-e.");
  if (TextoCampo(p, "STATUSFINANCEIRO") != "R" && InteiroCampo(p, "TIPOPEDIDO") == 0)
    return aviso("Pedido não foi faturado. Não é possível gerar NF-e.");
  const std::int64_t codigo = InteiroCampo(p, "CODIGO");
  const std::int64_t destinatario = InteiroCampo(p, "CODIGOEXTERNODESTINATARIO");

  // The order window closes when the fill ends, also after an error.
  struct Fecha {
    TForm_Cadastro_Pedido& j;
    ~Fecha() { j.close(); }
  } fecha{j};
  qv::nfe::TNFeEmMontagem nota;
  if (MontaNFePedido(codigo, destinatario, nota, &j)) qv::nfe::TConstrutorNFe::AbreNaJanela(nota);
}

bool MontaNFePedido(std::int64_t codigo, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nfe, QWidget* dono) {
  // The order, its items, payments, titles and its recipient's row: each read by a key the list holds,
  // so in one request, the first of the action: the company's configuration read next comes from what
  // the session keeps.
  qv::core::TClasseBase pedido("TPedido");
  DataSet lido, itens, pagamentos, titulos, pessoa;
  qv::core::TClasseBase linhas("TPedidoPagamento");
  linhas.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(codigo));
  linhas.CriaCamposCDS(pagamentos, true);
  // The new note's numbering and its first item's stock, which the NF-e window takes in this action:
  // the texts are made before the request (the series comes from the company's tax regime).
  auto* dao = qv::core::TDAOConexao::Instancia();
  const int serie = qv::nfe::SerieNovaNFe(
      dao ? static_cast<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1)) : 1);
  qv::reports::TConsulta numeracao, primeiro;
  const std::string sqlNumero = numeracao.SqlNumeroNFe(serie);
  FiltraItensPedidos(primeiro, "(" + std::to_string(codigo) + ")");
  const std::string sqlPrimeiro = primeiro.SqlPrimeiroProdutoVariosPedidosNfe();
  qv::core::EmUmPedido([&] {
    pedido.Read(lido, std::to_string(codigo));
    LeItensPedidos("(" + std::to_string(codigo) + ")", itens, nullptr);
    linhas.BDToClientDataset(pagamentos);
    LeTitulosDoPedido(codigo, titulos);
    if (destinatario > 0) qv::nfe::TConstrutorNFe::LeDestinatario(destinatario, pessoa);
    // The stock places the builder takes the principal one from: the note's own list, kept in it.
    qv::nfe::LeLocaisEstoqueNFe(nfe.cdsLocalEstoque);
    numeracao.LeNumeroNFe(sqlNumero, nfe.numeracaoLida);
    qv::reports::TConsulta().EstoqueProdutoDe(sqlPrimeiro, nfe.estoqueLido);
  });
  nfe.serieLida = serie;
  nfe.lidosNaAcao = qv::core::TDAOConexao::Acao();
  const Regras regras = LeRegrasNFeVenda();
  qv::nfe::TConstrutorNFe c(qv::nfe::TipoOrigemNFe::Pedido, "Montando Pedido na NF-e, Aguarde...", nfe);
  if (!c.Aberta()) return false;

  if (!lido.Active() || lido.RecordCount() != 1)
    throw qv::core::AppError("Registro não localizado", std::to_string(codigo));
  lido.First();
  pedido.ClientDatasetToObjeto(lido, true);

  c.Origem(codigo);
  if (!c.Destinatario(pessoa)) return false;
  GravaCampo(nfe.cdsDados, "CODIGOEXTERNO", pedido.GetCampo("CODIGOEXTERNO"));

  // Payments, and the bank-slip line's invoice and duplicates.
  const std::string numero = std::to_string(pedido.GetCampo("NUMEROPEDIDO").TryInt64().value_or(0));
  auto& formas = nfe.cdsFormaPagamento;
  formas.EmptyDataSet();
  // A copy: the trimmed view would point into the field's temporary text.
  auto tipo = [&pagamentos] {
    return std::string(qv::text::Apara(pagamentos.FieldByName("TIPOPAGAMENTO").AsString()));
  };
  auto valorLinha = [&pagamentos] {
    const Variant v = pagamentos.FieldByName("VALOR").Value();
    return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
  };
  const bool temPagamentos = pagamentos.Active() && !pagamentos.IsEmpty();
  if (temPagamentos)
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
      if (tipo() == "15") {
        const Variant valor(valorLinha());
        GravaCampo(nfe.cdsDados, "NUMEROFATURA", Variant(numero));
        GravaCampo(nfe.cdsDados, "VALORORIGINALFATURA", valor);
        GravaCampo(nfe.cdsDados, "VALORDESCONTOFATURA", Variant(Currency()));
        GravaCampo(nfe.cdsDados, "VALORLIQUIDOFATURA", valor);
        AdicionaDuplicatasNFViaPedido(nfe, titulos);
      }
  Currency pago;
  if (temPagamentos)
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
      const Currency valor = valorLinha();
      GravaCampo(nfe.cdsDados, "TOTALNOTA", Variant(ValorCampo(nfe.cdsDados, "TOTALNOTA") + valor));
      formas.Append();
      formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant(tipo()));
      formas.FieldByName("VALOR").SetValue(Variant(valor));
      formas.Post();
      pago += valor;
    }

  // The CFOP of the ST items.
  const Currency stPedido = pedido.GetCampo("VALORICMSST").AsCurrency();
  bool zerada = false;
  for (itens.First(); !itens.Eof(); itens.Next()) zerada = zerada || TextoCampo(itens, "PERREDUCAOZERADA") == "S";
  const bool flagZero = stPedido == 0 && zerada;
  std::int64_t cfopST = 0;
  if (flagZero || stPedido > 0) {
    c.EscondeEspera();
    const Currency liquido = pedido.GetCampo("VALORLIQUIDO").AsCurrency();
    cfopST = EscolheCfopST(dono, pago - stPedido == liquido || flagZero);
    c.MostraEspera();
  }

  Fill f = PreparaFill(nfe, regras);
  const bool caixa = pedido.GetCampo("CODCAIXA").TryInt64().value_or(0) > 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    c.NovoItem();
    EscreveItem(f, c, itens, cfopST, InteiroCampo(itens, "ORDEMITEM"), false);
  }

  auto& d = nfe.cdsDados;
  nfe.cdsItens.First();
  GravaCampo(d, "CODCFOP", Variant(InteiroCampo(nfe.cdsItens, "CODCFOP")));
  GravaCampo(d, "PESOLIQUIDONF", Variant(f.peso));
  GravaCampo(d, "PESOBRUTOONF", Variant(f.peso));
  if (regras.usaDesconto)
    GravaCampo(d, "TOTALDESCONTO", Variant(pedido.GetCampo("DESCONTO").AsCurrency() +
                                           pedido.GetCampo("DESCONTOITEM").AsCurrency()));
  GravaCampo(d, "TOTALFRETE", Variant(pedido.GetCampo("VALORFRETE").AsCurrency()));
  c.Conclui();
  const std::string ref = "REF AO PEDIDO NUMERO: " + numero + " - " + "VENDEDOR: " +
                          pedido.GetCampo("NOMEVENDEDOR").AsString();
  GravaCampo(d, "INFORMACAOCOMPLEMENTAR", Variant(InformacaoComplementarNFeVenda(regras, ref)));
  AlteraEstoque(nfe, caixa);
  return true;
}

// ---------------------------------------------------------------- several orders

bool ValidaPesquisaGerarNFeVariosPedidos(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  if (!p.Active() || p.IsEmpty()) return true;
  const auto atual = InteiroCampo(p, "CODIGO");
  p.DisableControls();
  p.First();
  const auto destinatario = InteiroCampo(p, "CODIGOEXTERNODESTINATARIO");
  bool ok = true;
  for (; ok && !p.Eof(); p.Next())
    ok = TextoCampo(p, "STATUS") == "N" && TextoCampo(p, "STATUSFINANCEIRO") == "R" &&
         InteiroCampo(p, "TIPODOCUMENTO") == 0 && InteiroCampo(p, "CODIGOEXTERNODESTINATARIO") == destinatario;
  p.EnableControls();
  p.Locate("CODIGO", {Variant(atual)});
  return ok;
}

void HabilitaBotoesVariosPedidosNFe(TForm_Cadastro_Pedido& j, bool habilita) {
  j.ExibeAbaPesquisa(false);
  if (auto* b = BarraMarcacao(j)) b->setVisible(habilita);
  for (int n : {1, 3})
    if (auto* b = j.Barra(n)) b->setVisible(!habilita);
  if (auto* opcoes = j.findChild<QWidget*>(QStringLiteral("bmOpcoesPedido"))) opcoes->setVisible(!habilita);
  MostraColunaMarca(j, habilita);
}

void SaiMarcacaoVariosPedidos(TForm_Cadastro_Pedido& j) {
  if (EmMarcacao(j)) HabilitaBotoesVariosPedidosNFe(j, false);
}

void MarcaDesmarcaTodosRegistros(TForm_Cadastro_Pedido& j, bool marcar) {
  auto& p = j.cdsPesquisa;
  {
    const qv::core::gui::EsperaAberta espera(marcar ? "Marcando registros." : "Desmarcando registros.");
    p.DisableControls();
    for (p.First(); !p.Eof(); p.Next()) {
      p.Edit();
      p.FieldByName("MARCADO").SetValue(Variant(marcar));
      p.Post();
    }
    p.EnableControls();
  }
  p.First();
  if (auto* g = j.Grid()) g->setFocus();
}

void SelecionaMarcado(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  if (!j.Grid() || !j.Grid()->isVisible() || !p.Active() || p.IsEmpty()) return;
  const bool marcado = Marcado(p);
  p.Edit();
  p.FieldByName("MARCADO").SetValue(Variant(!marcado));
  p.Post();
  p.Next();
}

void EntraMarcacaoVariosPedidos(TForm_Cadastro_Pedido& j) {
  if (!ValidaPesquisaGerarNFeVariosPedidos(j)) {
    API::Mensagem("Opção válida somente para pedidos \"Normais(Não Cancelados)\", \"Faturados\" e \"Sem Vínculo\" com "
                  "documento fiscal e de um único destinatário.\r\nRefaça a pesquisa para continuar!",
                  TMensagem::TmAdvertencia);
    return;
  }
  HabilitaBotoesVariosPedidosNFe(j, true);
  MarcaDesmarcaTodosRegistros(j, false);
}

void GeraNFeMarcados(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  std::vector<std::int64_t> codigos;
  if (p.Active())
    for (p.First(); !p.Eof(); p.Next())
      if (Marcado(p)) codigos.push_back(InteiroCampo(p, "CODIGO"));
  GerarNFeVariosPedidos(j, qv::nfe::ListaDeCodigos(codigos));
}

void GerarNFeVariosPedidos(TForm_Cadastro_Pedido& j, const std::string& pCodigosPedido) {
  const std::int64_t destinatario = InteiroCampo(j.cdsPesquisa, "CODIGOEXTERNODESTINATARIO");
  // The order window closes once the building starts (after the NF-e window opens), also after an error.
  std::unique_ptr<FechaAoConcluir> fecha;
  qv::nfe::TNFeEmMontagem nfe;
  if (MontaNFeVariosPedidos(pCodigosPedido, destinatario, nfe,
                            [&j, &fecha] { fecha = std::make_unique<FechaAoConcluir>(&j); }))
    qv::nfe::TConstrutorNFe::AbreNaJanela(nfe);
}

bool MontaNFeVariosPedidos(const std::string& pCodigosPedido, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nfe,
                           const std::function<void()>& aoComecar) {
  DataSet itens, pagamentos;
  if (!pCodigosPedido.empty()) {
    const qv::core::gui::EsperaAberta espera("Obtendo Dados do(s) Pedido(s) Listado(s).");
    LeItensPedidos(pCodigosPedido, itens, &pagamentos);
  }
  if (!itens.Active() || itens.IsEmpty()) {
    API::Mensagem("Nenhum item encontrado. Tente novamente!", TMensagem::TmAdvertencia);
    return false;
  }
  if (aoComecar) aoComecar();
  const Regras regras = LeRegrasNFeVenda();
  return [&] {
    qv::nfe::TConstrutorNFe c(qv::nfe::TipoOrigemNFe::Pedido, "Montando Pedido(s) na NF-e, Aguarde...", nfe);
    if (!c.Aberta()) return false;
    c.Origens(qv::nfe::CodigosDaLista(pCodigosPedido));
    if (!c.Destinatario(destinatario)) return false;

    Fill f = PreparaFill(nfe, regras);
    // The freight of each order once, however many items it has.
    std::map<std::int64_t, Currency> fretes;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      c.NovoItem();
      EscreveItem(f, c, itens, 0, 0, true);
      fretes[InteiroCampo(itens, "CODIGOPEDIDO")] = ValorCampo(itens, "VALORFRETE");
    }
    itens.Last();
    const bool caixa = InteiroCampo(itens, "CODCAIXA") >= 1;
    Currency frete;
    for (const auto& [pedido, valor] : fretes) frete += valor;

    auto& d = nfe.cdsDados;
    nfe.cdsItens.First();
    GravaCampo(d, "CODCFOP", Variant(InteiroCampo(nfe.cdsItens, "CODCFOP")));
    GravaCampo(d, "PESOLIQUIDONF", Variant(f.peso));
    GravaCampo(d, "PESOBRUTOONF", Variant(f.peso));
    if (regras.usaDesconto) GravaCampo(d, "TOTALDESCONTO", Variant(f.descontos));
    GravaCampo(d, "TOTALFRETE", Variant(frete));
    c.Conclui();

    auto& formas = nfe.cdsFormaPagamento;
    if (pagamentos.Active())
      for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        formas.Append();
        formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant(TextoCampo(pagamentos, "TIPOPAGAMENTO")));
        formas.FieldByName("VALOR").SetValue(Variant(ValorCampo(pagamentos, "VALORPAGO")));
        formas.Post();
      }
    GravaCampo(d, "INFORMACAOCOMPLEMENTAR",
               Variant(regras.tipoImposto == 3 ? kSimples + regras.observacao : regras.observacao));
    AlteraEstoque(nfe, caixa);
    return true;
  }();
}

// ---------------------------------------------------------------- the menu

void InstalaNFePedido(TForm_Cadastro_Pedido& j, QMenu* menu) {
  TForm_Cadastro_Pedido* jp = &j;
  menu->addSection(QStringLiteral("NF-e"));
  auto* um = menu->addAction(QStringLiteral("Gerar NF-e"));
  um->setObjectName(QStringLiteral("dxBarLargeButton5"));
  QObject::connect(um, &QAction::triggered, &j, [jp] { qv::ui::guarded([jp] { GeraNFePedido(*jp); }); });
  auto* varios = menu->addAction(QStringLiteral("Gerar NFe Vários Pedidos"));
  varios->setObjectName(QStringLiteral("dxBarLargeButton20"));
  QObject::connect(varios, &QAction::triggered, &j,
                   [jp] { qv::ui::guarded([jp] { EntraMarcacaoVariosPedidos(*jp); }); });

  // The marking bar, beside the search bar, hidden until the marking mode.
  auto* pesquisa = j.Barra(3);
  auto* barra = new qv::ui::RibbonGroup(QStringLiteral("Gerar NFe de Vários Pedidos"), pesquisa->parentWidget());
  barra->setObjectName(QStringLiteral("bmVariosPedidosNFe"));
  if (auto* linha = qobject_cast<QBoxLayout*>(pesquisa->parentWidget()->layout()))
    linha->insertWidget(linha->indexOf(pesquisa) + 1, barra);
  auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    QObject::connect(barra->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto)), &QToolButton::clicked, &j,
                     [f] { qv::ui::guarded(f); });
  };
  botao("blbGerarNFeVariosPedidos", "Gerar NF-e", [jp] { GeraNFeMarcados(*jp); });
  botao("blbCancelarVariosPedidos", "Cancelar", [jp] {
    HabilitaBotoesVariosPedidosNFe(*jp, false);
    MarcaDesmarcaTodosRegistros(*jp, false);
    jp->cdsPesquisa.Last();
  });
  botao("blbMarcarTodosVariosPedidos", "Marcar todos", [jp] { MarcaDesmarcaTodosRegistros(*jp, true); });
  botao("blbDesmarcarTodosVariosPedidos", "Desmarcar todos", [jp] { MarcaDesmarcaTodosRegistros(*jp, false); });
  barra->setVisible(false);
  Marcacoes()[&j].barra = barra;
  QObject::connect(&j, &QObject::destroyed, [jp] { Marcacoes().erase(jp); });

  if (auto* g = j.Grid()) {
    g->installEventFilter(new TeclaMarca(j));
    MostraColunaMarca(j, false);
    if (g->model())
      QObject::connect(g->model(), &QAbstractItemModel::modelReset, &j,
                       [jp] { MostraColunaMarca(*jp, EmMarcacao(*jp)); });
  }
}

}  // namespace qv::vendas
