#include "fiscal/nfe/modelo/DadosNFe.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/Faturamento.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/Utf8.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;

namespace dados_detail {

// Each list of the note: its dataset, its record class and the field that holds its item's number
// (empty for the lists that hang from the note itself).
struct Lista {
  DataSet TDadosNFe::*cds;
  const char* classe;
  const char* campoItem;
  TListaObjetos TNFe::*lista;
};
constexpr Lista kListas[] = {
    {&TDadosNFe::cdsItens, "TNFeItem", "CONTROLEITEM", &TNFe::ListItem},
    {&TDadosNFe::cdsDuplicata, "TNFeDuplicata", "", &TNFe::DuplicatasNFe},
    {&TDadosNFe::cdsNFeReferenciada, "TNFeReferenciada", "", &TNFe::ListNFeReferenciada},
    {&TDadosNFe::cdsFormaPagamento, "TNFeFormaPagamento", "", &TNFe::ListFormaPagamentoNFe},
    {&TDadosNFe::cdsItemImportacao, "TNFeItemImportacao", "CONTROLENFEITEM", &TNFe::ListaDadosImportacao},
    {&TDadosNFe::cdsItemImportacaoAdicao, "TNFeItemImportacaoAdicao", "CONTROLENFEITEM",
     &TNFe::ListaDadosImportacaoAdicao},
    {&TDadosNFe::cdsItemRastreabilidade, "TNFeItemRastreabilidade", "CONTROLE", &TNFe::ListaDadosRastreabilidade},
    {&TDadosNFe::cdsItemExportacao, "TNFeItemExportacao", "CONTROLENFEITEM", &TNFe::ListaDadosExportacao},
    {&TDadosNFe::cdsItemVeiculosNovos, "TNFeItemVeiculosNovos", "CONTROLEITEM", &TNFe::ListaDadosVeiculosNovos},
};

// The dataset with every row visible for as long as it lives, its filter back afterwards.
struct SemFiltro {
  explicit SemFiltro(DataSet& d) : cds(d), filtrado(d.Filtered()) {
    if (filtrado) cds.SetFiltered(false);
  }
  ~SemFiltro() {
    if (filtrado) cds.SetFiltered(true);
  }
  SemFiltro(const SemFiltro&) = delete;
  SemFiltro& operator=(const SemFiltro&) = delete;
  DataSet& cds;
  bool filtrado;
};

// Renumbers the item numbers of every list by `novo` (old number -> new; an absent number is
// deleted with its rows).
void AplicaNumeracao(TDadosNFe& d, const std::map<std::int64_t, std::int64_t>& novo) {
  for (const auto& l : kListas) {
    DataSet& cds = d.*(l.cds);
    if (*l.campoItem == '\0' || !cds.Active()) continue;
    // Every item's rows are renumbered, also those a list hides while it shows one item.
    const SemFiltro todas(cds);
    if (cds.IsEmpty()) continue;
    cds.DisableControls();
    cds.First();
    while (!cds.Eof()) {
      const auto atual = InteiroCampo(cds, l.campoItem);
      const auto it = novo.find(atual);
      if (it == novo.end()) {
        cds.Delete();
        continue;
      }
      if (it->second != atual) {
        cds.Edit();
        cds.FieldByName(l.campoItem).SetValue(Variant(it->second));
        cds.Post();
      }
      cds.Next();
    }
    cds.First();
    cds.EnableControls();
  }
}

bool CfopDevolucao(int cfop) {
  return qv::nfe::calc::CfopReferenciado(cfop, 0) && cfop != 372 && cfop != 501 && cfop != 521;
}

}  // namespace dados_detail

using namespace dados_detail;

std::int64_t InteiroCampo(const DataSet& cds, std::string_view campo) {
  const auto* f = cds.FindField(campo);
  return f ? f->Value().TryInt64().value_or(0) : 0;
}
Currency ValorCampo(const DataSet& cds, std::string_view campo) {
  const auto* f = cds.FindField(campo);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
std::string TextoCampo(const DataSet& cds, std::string_view campo) {
  const auto* f = cds.FindField(campo);
  return f ? std::string(qv::text::Apara(f->AsString())) : std::string();
}
void GravaCampo(DataSet& cds, std::string_view campo, const Variant& v) {
  if (cds.State() == DataSetState::dsBrowse) cds.Edit();
  cds.FieldByName(campo).SetValue(v);
}
void PostaEdicao(DataSet& cds) {
  if (cds.State() == DataSetState::dsEdit || cds.State() == DataSetState::dsInsert) cds.Post();
}

class TDadosNFe::SegueQuantidade : private qv::data::DataSetObserver {
 public:
  explicit SegueQuantidade(qv::data::DataSet& itens) : itens_(itens) { itens_.AddObserver(this); }
  ~SegueQuantidade() override { itens_.RemoveObserver(this); }
  SegueQuantidade(const SegueQuantidade&) = delete;
  SegueQuantidade& operator=(const SegueQuantidade&) = delete;

 private:
  void RecordChanged(qv::data::DataSet& ds, int campo) override {
    const auto* quantidade = ds.FindField("QUANTIDADE");
    auto* tributada = ds.FindField("QUANTIDADETRIBUTADA");
    if (!quantidade || !tributada || quantidade->Index() != campo || !Editando(ds)) return;
    tributada->SetValue(Variant(calc::QuantidadeTributada(ValorCampo(ds, "QUANTIDADE"),
                                                          ValorCampo(ds, "QUANTIDADEUNITTRIBUTADA"))));
  }
  qv::data::DataSet& itens_;
};

TDadosNFe::TDadosNFe() : segueQuantidade_(std::make_unique<SegueQuantidade>(cdsItens)) {}
TDadosNFe::~TDadosNFe() = default;

void TDadosNFe::CriaDataSets() {
  if (!cdsDados.Active()) TClasseBase("TNFe").CriaCamposCDS(cdsDados, true);
  for (const auto& l : kListas)
    if (!(this->*(l.cds)).Active()) TClasseBase(l.classe).CriaCamposCDS(this->*(l.cds), true);
  if (!cdsItensOld.Active()) TClasseBase("TNFeItem").CriaCamposCDS(cdsItensOld, true);
}

void TDadosNFe::EsvaziaDataSets() {
  CriaDataSets();
  if (cdsDados.State() != DataSetState::dsBrowse) cdsDados.Cancel();
  cdsDados.EmptyDataSet();
  cdsItensOld.EmptyDataSet();
  for (const auto& l : kListas) {
    DataSet& cds = this->*(l.cds);
    if (cds.State() != DataSetState::dsBrowse) cds.Cancel();
    cds.EmptyDataSet();
  }
}

void TDadosNFe::CarregaDaNota(TNFe& nota) {
  EsvaziaDataSets();
  cdsDados.Append();
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    auto& f = cdsDados.Fields(i);
    if (nota.CampoExiste(f.FieldName())) {
      const Variant v = nota.GetCampo(f.FieldName());
      if (!v.IsEmpty()) f.SetValue(v);
    }
  }
  cdsDados.Post();
  for (const auto& l : kListas) TClasseBase::ListToClientDataSet(nota.*(l.lista), this->*(l.cds));
  TClasseBase::ListToClientDataSet(nota.ListItem, cdsItensOld);
  for (const auto& l : kListas) (this->*(l.cds)).First();
}

void TDadosNFe::EntregaParaNota(TNFe& nota) {
  PostaEdicao(cdsDados);
  nota.ClientDatasetToObjeto(cdsDados, false);
  for (const auto& l : kListas) {
    DataSet& cds = this->*(l.cds);
    PostaEdicao(cds);
    const SemFiltro todas(cds);
    auto& lista = nota.*(l.lista);
    lista.clear();
    for (cds.First(); !cds.Eof(); cds.Next()) {
      auto o = std::make_shared<TClasseBase>(l.classe);
      o->ClientDatasetToObjeto(cds, false);
      lista.push_back(std::move(o));
    }
  }
  nota.OrdenarItens();
}

void TDadosNFe::ExcluiItem() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  const auto removido = InteiroCampo(cdsItens, "CONTROLEITEM");
  std::map<std::int64_t, std::int64_t> novo;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const auto n = InteiroCampo(cdsItens, "CONTROLEITEM");
    if (n != removido) novo[n] = n > removido ? n - 1 : n;
  }
  AplicaNumeracao(*this, novo);
}

void TDadosNFe::RenumeraItens() {
  std::map<std::int64_t, std::int64_t> novo;
  std::int64_t i = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) novo[InteiroCampo(cdsItens, "CONTROLEITEM")] = ++i;
  // Two items sharing a number cannot be told apart by their sub-rows: they keep theirs.
  if (static_cast<int>(novo.size()) != cdsItens.RecordCount()) return;
  AplicaNumeracao(*this, novo);
}

void TDadosNFe::GeraDuplicatas(int parcelas, qv::data::Date primeiro, int dias,
                               std::optional<qv::data::Currency> total) {
  using namespace std::chrono;
  const sys_days inicio{year{primeiro.Ano()} / primeiro.Mes() / primeiro.Dia()};
  const auto duplicatas = calc::GeraDuplicatas(total.value_or(ValorCampo(cdsDados, "VALORLIQUIDOFATURA")), parcelas,
                                               inicio, dias);
  if (cdsDuplicata.State() != DataSetState::dsBrowse) cdsDuplicata.Cancel();
  cdsDuplicata.EmptyDataSet();
  for (const auto& dup : duplicatas) {
    const year_month_day v{dup.DATAVENCIMENTO};
    cdsDuplicata.Append();
    cdsDuplicata.FieldByName("NUMERODUPLICATA").SetValue(Variant(dup.NUMERODUPLICATA));
    cdsDuplicata.FieldByName("DATAVENCIMENTO")
        .SetValue(Variant(qv::data::Date(int(v.year()), static_cast<int>(unsigned(v.month())),
                                         static_cast<int>(unsigned(v.day())))));
    cdsDuplicata.FieldByName("VALORDUPLICATA").SetValue(Variant(dup.VALORDUPLICATA));
    cdsDuplicata.Post();
  }
  cdsDuplicata.First();
}

// ---------------------------------------------------------------- the list's texts

std::string TextoStatusNFe(std::string_view status) {
  const std::string s = qv::text::Maiusculas(qv::text::Apara(status));
  if (s == "C") return "Cancelada";
  // An authorised note reads as the other documents' lists read theirs; an annulled one keeps its word.
  if (s == "A") return "Autorizada";
  if (s == "X") return "Enviada";
  if (s == "D") return "Denegada";
  return "Não Processada";
}

CorStatusNFe CorDoStatusNFe(std::string_view status) {
  const std::string s = qv::text::Maiusculas(qv::text::Apara(status));
  if (s == "C") return CorStatusNFe::Vermelho;
  if (s == "A" || s == "X") return CorStatusNFe::Verde;
  return CorStatusNFe::Preto;
}

const std::vector<std::string>& FinalidadesNFe() {
  // The technical note's words for the reform's two (finNFe 5 and 6, NT 2025.002-RTC, B25).
  static const std::vector<std::string> nomes{"Normal",   "Complementar",    "Ajuste",
                                              "Devolução", "Nota de crédito", "Nota de débito"};
  return nomes;
}

std::string TextoTipoNFe(const Variant& tipo) {
  const auto& nomes = FinalidadesNFe();
  const auto v = tipo.TryInt64();
  if (v && *v >= 1 && *v <= static_cast<std::int64_t>(nomes.size())) return nomes[static_cast<std::size_t>(*v - 1)];
  return (tipo.IsEmptyOrNull() ? std::string() : tipo.AsString()) + " - Não identificado";
}

Variant NumeroDocOrigem(std::string_view chave) {
  const std::string_view k = qv::text::Apara(chave);
  if (k.empty()) return Variant::Null();
  if (k.size() < 34) return Variant(0);
  const std::string_view numero = k.substr(25, 9);
  if (!qv::text::TodosDigitos(numero)) return Variant(0);
  return Variant(qv::text::InteiroCampo<std::int64_t>(numero, "número da NF-e na chave"));
}

// ---------------------------------------------------------------- save

namespace {

// One of the three CFOP tests under which a note carries no payment.
bool SemPagamento(int cfop, int finalidade) {
  return calc::CfopReferenciado(cfop, finalidade) || calc::CfopSemPagamento(cfop, finalidade) ||
         calc::CfopParSemPagamento(cfop, finalidade);
}

void UnicaFormaSemPagamento(DataSet& formas) {
  formas.EmptyDataSet();
  formas.Append();
  formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant("90"));
  formas.FieldByName("VALOR").SetValue(Variant(Currency()));
  formas.Post();
}

std::string Produto(const DataSet& itens) {
  return TextoCampo(itens, "CODIGOEXTERNOPRODUTO") + " - " + TextoCampo(itens, "NOMEPRODUTO");
}

}  // namespace

std::optional<RecusaNFe> ConfereGravacaoNFe(TDadosNFe& d, const ContextoNFe& ctx) {
  using enum TMensagem;
  if (!d.cdsItens.Active() || d.cdsItens.IsEmpty()) return RecusaNFe{"NFe sem itens!", TmAviso, "Dados dos Itens"};

  const bool simples = ctx.TipoImposto == 3;
  if (qv::text::Maiusculas(qv::text::Apara(ctx.UFDestinatario)) == "EX" && InteiroCampo(d.cdsDados, "TIPOOPERACAO") == 1) {
    std::string lista;
    for (d.cdsItens.First(); !d.cdsItens.Eof(); d.cdsItens.Next()) {
      const bool ok = simples ? InteiroCampo(d.cdsItens, "CODCSOSN") == 7 : InteiroCampo(d.cdsItens, "CODCST") == 6;
      if (!ok) lista += Produto(d.cdsItens) + "\n";
    }
    if (!lista.empty())
      return RecusaNFe{std::string(simples ? "Nota para cliente do exterior: o CSOSN deve ser o não tributado (300).O(s) "
                                             "seguinte(s) produto(s) estão sem csosn não tributado:"
                                           : "Nota para cliente do exterior: o CST deve ser o não tributado (41).O(s) "
                                             "seguinte(s) produto(s) estão sem cst não tributado:") +
                           "\n" + lista,
                       TmAviso, ""};
  }

  const int cfop = qv::text::Estreito<int>(InteiroCampo(d.cdsDados, "CODCFOP"), "CODCFOP");
  const int finalidade = qv::text::Estreito<int>(InteiroCampo(d.cdsDados, "FINALIDADENOTA"), "FINALIDADENOTA");
  const bool agrupa = calc::CfopAgrupaCupom(cfop);
  const bool semPagamento = SemPagamento(cfop, finalidade) || TextoCampo(d.cdsDados, "NFEVIAPRODUTOPERDA") == "S";

  if (!d.cdsDuplicata.IsEmpty()) {
    if (!agrupa && semPagamento) {
      d.cdsDuplicata.EmptyDataSet();
    } else {
      Currency soma;
      for (d.cdsDuplicata.First(); !d.cdsDuplicata.Eof(); d.cdsDuplicata.Next())
        soma += ValorCampo(d.cdsDuplicata, "VALORDUPLICATA");
      if (soma != ValorCampo(d.cdsDados, "VALORLIQUIDOFATURA"))
        return RecusaNFe{"Valor da fatura não confere com valor das duplicatas lançadas!", TmAviso,
                         "Dados Faturamento"};
    }
  }

  if (d.cdsFormaPagamento.IsEmpty()) {
    if (!semPagamento) return RecusaNFe{"NFe sem forma de pagamento!", TmAviso, "Dados Forma Pagamento"};
    UnicaFormaSemPagamento(d.cdsFormaPagamento);
  } else if (!agrupa && semPagamento) {
    bool outra = false;
    for (d.cdsFormaPagamento.First(); !d.cdsFormaPagamento.Eof(); d.cdsFormaPagamento.Next())
      outra = outra || TextoCampo(d.cdsFormaPagamento, "TIPOPAGAMENTO") != "90";
    if (outra) UnicaFormaSemPagamento(d.cdsFormaPagamento);
  }

  d.cdsFormaPagamento.First();
  if (TextoCampo(d.cdsFormaPagamento, "TIPOPAGAMENTO") != "90" && !SemPagamento(cfop, finalidade)) {
    std::vector<Currency> valores;
    Currency soma;
    for (d.cdsFormaPagamento.First(); !d.cdsFormaPagamento.Eof(); d.cdsFormaPagamento.Next()) {
      valores.push_back(ValorCampo(d.cdsFormaPagamento, "VALOR"));
      soma += valores.back();
    }
    const Currency total = ValorCampo(d.cdsDados, "TOTALNOTA");
    if (!calc::CalculaTotalNotaFormaPagamento(valores, total)) {
      // "R$ 0.00": two decimals, no thousands separator.
      auto reais = [](Currency v) {
        std::string t = v.Formata(2);
        std::erase(t, '.');
        return "R$ " + t;
      };
      return RecusaNFe{"Total da NF-e diverge da soma das formas de pagamento.\rTotal Nota: " + reais(total) +
                           "\rTotal Forma Pagamento: " + reais(soma),
                       TmAdvertencia, "Dados Forma Pagamento"};
    }
  }

  bool cfopNoItem = false;
  for (d.cdsItens.First(); !d.cdsItens.Eof() && !cfopNoItem; d.cdsItens.Next())
    cfopNoItem = InteiroCampo(d.cdsItens, "CODCFOP") == cfop;
  if (!cfopNoItem)
    return RecusaNFe{"Cfop da nota não está presente em nenhum dos itens!", TmAdvertencia, "Dados da Nota"};
  return std::nullopt;
}

std::optional<RecusaNFe> CompletaGravacaoNFe(TDadosNFe& d, const TextosGravacaoNFe& t) {
  using enum TMensagem;
  DataSet& c = d.cdsDados;
  if (t.Consumidor == 1 || t.Consumidor == 2) GravaCampo(c, "INDFINAL", Variant(t.Consumidor - 1));
  if (InteiroCampo(c, "TIPOEMISSAO") == 0) GravaCampo(c, "TIPOEMISSAO", Variant(1));
  std::string info = c.FieldByName("INFORMACAOCOMPLEMENTAR").AsString();

  const int cfop = qv::text::Estreito<int>(InteiroCampo(c, "CODCFOP"), "CODCFOP");
  if (CfopDevolucao(cfop)) {
    GravaCampo(c, "FINALIDADENOTA", Variant(4));
    if (ValorCampo(c, "TOTALIPI") > 0) info += "\nValor Ipi Devolução: R$ " + ValorCampo(c, "TOTALIPI").Formata(2);
  } else if (InteiroCampo(c, "FINALIDADENOTA") == 4) {
    d.cdsNFeReferenciada.EmptyDataSet();
    GravaCampo(c, "FINALIDADENOTA", Variant(1));
  }

  if (t.SimplesNacional) {
    static const qv::text::Regex credito(R"(Permite(.+)nº\s123\/06\.)");
    info = std::string(qv::text::Apara(credito.SubstituiTodos(info, "")));
    if (t.CreditoSimples > 0 && t.AliquotaSimples > 0)
      info += "\nPermite crédito do ICMS no valor de R$ " + t.CreditoSimples.Formata(2) +
              ", correspondente à alíquota de " + t.AliquotaSimples.Formata(2) +
              "%, nos termos do Art. 23, da LC nº 123/06. ";
  }
  if (t.ExibeTributosAproximados && (t.TributosFederais > 0 || t.TributosEstaduais > 0))
    info += "\n VOCÊ PAGOU APROXIMADAMENTE R$ " + t.TributosFederais.Formata(2) + " DE TRIBUTOS FEDERAIS, R$ " +
            t.TributosEstaduais.Formata(2) + " DE TRIBUTOS ESTADUAIS, R$ " + ValorCampo(c, "TOTALPRODUTOS").Formata(2) +
            " PELOS PRODUTOS/SERVIÇOS. FONTE IBPT 316341";
  GravaCampo(c, "INFORMACAOCOMPLEMENTAR", Variant(info));

  if (qv::data::utf8::Length(info) > 5000)
    return RecusaNFe{"Permitido somente o máximo de 5000 caracteres nas informações complementares ao contribuinte!",
                     TmAdvertencia, "Inf. Adicionais / Obs"};
  if (InteiroCampo(c, "FINALIDADENOTA") == 4 && d.cdsNFeReferenciada.IsEmpty())
    return RecusaNFe{"NF-e com CFOP de devolução sem NF-e referenciada!", TmAviso, "NFe Referenciada"};
  if (InteiroCampo(c, "FINALIDADENOTA") == 0) GravaCampo(c, "FINALIDADENOTA", Variant(1));
  if (!TextoCampo(c, "NUMEROFATURA").empty()) GravaCampo(c, "INDICADORPAGAMENTO", Variant(1));
  return std::nullopt;
}

// ---------------------------------------------------------------- item save

std::optional<RecusaNFe> ConfereItemNFe(TDadosNFe& d, const ContextoNFe& ctx, double estoqueLocal) {
  using enum TMensagem;
  const DataSet& i = d.cdsItens;
  const bool saida = InteiroCampo(d.cdsDados, "TIPOOPERACAO") == 1;
  const Currency quantidade = ValorCampo(i, "QUANTIDADE");
  if (saida && TextoCampo(i, "ALTERAESTOQUE") == "S" && !ctx.PermiteEstoqueNegativo &&
      quantidade.ToDouble() > estoqueLocal)
    return RecusaNFe{"Sistema bloqueado para venda de produtos com estoque negativo.\r\nEstoque Atual do produto " +
                         Currency::FromDouble(estoqueLocal).Formata(2),
                     TmErro, "Dados Gerais"};

  const bool servico = InteiroCampo(i, "TIPO") == 9;
  if (servico) {
    // Every ISS box must show a figure, 0 included; an empty one is named and focused.
    static constexpr std::pair<const char*, const char*> kCaixasIss[] = {
        {"VALORBCISS", "Favor preencher base de cálculo iss do produto! "},
        {"VALORDEDUCAOISS", "Favor preencher valor dedução iss do produto! "},
        {"VALORDESCINCISS", "Favor preencher desconto incondicional iss do produto! "},
        {"VALORDESCCONDISS", "Favor preencher desconto condicional iss do produto! "},
        {"VALOROUTROSISS", "Favor preencher outros iss do produto! "},
        {"ALIQUOTAISS", "Favor preencher alíquota do produto! "},
        {"VALORISSRET", "Favor preencher ret iss do produto! "}};
    for (const auto& [campo, texto] : kCaixasIss) {
      const auto* f = i.FindField(campo);
      if (!f || f->IsNull()) return RecusaNFe{texto, TmErro, "Dados Gerais", campo};
    }
    if (ValorCampo(i, "ALIQUOTAISS") == 0 && ctx.ConfirmaSemAliquota && !ctx.ConfirmaSemAliquota())
      return RecusaNFe{{}, TmErro, "Dados Gerais", "ALIQUOTAISS"};
  }
  if (ctx.AliquotaIcmsAberta) {
    const auto* f = i.FindField("ALIQUOTAICMS");
    if (!f || f->IsNull()) return RecusaNFe{"Favor preencher alíquota do produto! ", TmErro, "Dados Gerais", "ALIQUOTAICMS"};
    if (ValorCampo(i, "ALIQUOTAICMS") == 0 && ctx.ConfirmaSemAliquota && !ctx.ConfirmaSemAliquota())
      return RecusaNFe{{}, TmErro, "Dados Gerais", "ALIQUOTAICMS"};
  }
  const bool simples = ctx.TipoImposto == 3;
  const bool exterior = saida && qv::text::Maiusculas(qv::text::Apara(ctx.UFDestinatario)) == "EX";
  if (!servico) {
    if (simples) {
      if (exterior && InteiroCampo(i, "CODCSOSN") != 7)
        return RecusaNFe{"Nota para cliente do exterior: o CSOSN deve ser o não tributado (300)!", TmErro, "Dados Gerais"};
      const auto cfop = InteiroCampo(i, "CODCFOP");
      if (saida && InteiroCampo(i, "CODCSOSN") == 10 && ctx.TipoContribuente == 'N' && cfop != 358 && cfop != 359 &&
          cfop != 490 && cfop != 491)
        return RecusaNFe{"CSOSN incompatível na operação com destinatário não contribuinte", TmErro, "Dados Gerais"};
    } else if (exterior && InteiroCampo(i, "CODCST") != 6) {
      return RecusaNFe{"Nota para cliente do exterior: o CST deve ser o não tributado (41)!", TmErro, "Dados Gerais"};
    }
  }

  const auto controle = InteiroCampo(i, "CONTROLEITEM");
  DataSet& lotes = d.cdsItemRastreabilidade;
  bool temLote = false;
  Currency somaLotes;
  for (lotes.First(); !lotes.Eof(); lotes.Next())
    if (InteiroCampo(lotes, "CONTROLE") == controle) {
      temLote = true;
      somaLotes += ValorCampo(lotes, "QUANTIDADE");
    }
  if (temLote && somaLotes != quantidade)
    return RecusaNFe{"Quantidade lançada no lote diferente da quantidade lançada no produto. ", TmErro,
                     "Dados Gerais"};

  std::string linhas;
  auto falta = [&](bool condicao, const char* texto) {
    if (condicao) linhas += std::string(texto) + "\n\r\n";
  };
  falta(InteiroCampo(i, "CODPRODUTO") == 0, " - Código produto. ");
  falta(TextoCampo(i, "NOMEPRODUTO").empty(), " - Nome produto. ");
  falta(InteiroCampo(i, "CODCFOP") == 0, " - Cfop produto. ");
  falta(InteiroCampo(i, "CODUNIDADE") == 0, " - Unidade produto. ");
  const Currency unitario = ValorCampo(i, "VALORUNITARIO");
  if (InteiroCampo(d.cdsDados, "FINALIDADENOTA") != 2) {
    falta(quantidade == 0, " - Quantidade produto. ");
    falta(unitario == 0, " - Valor Unitário produto. ");
  } else if (quantidade != 0 || unitario != 0) {
    falta(unitario == 0, " -  Informar valor unitário produto quando quantidade informada maior que 0 ");
    falta(quantidade == 0, " - Informar Quantidade produto quando valor unitário informado maior que 0  ");
  }
  if (!servico) {
    falta(InteiroCampo(i, "CODCSTORIGEM") == 0, " - Origem Cst produto. ");
    if (simples) {
      falta(InteiroCampo(i, "CODCSOSN") == 0, " - Csosn produto. ");
    } else {
      falta(InteiroCampo(i, "CODCST") == 0, " - Cst produto. ");
      falta(InteiroCampo(i, "CODCSTPIS") == 0, " - Cst Pis produto. ");
      falta(InteiroCampo(i, "CODCSTCOFINS") == 0, " - Cst Cofins produto. ");
      const auto cst = InteiroCampo(i, "CODCST");
      const Currency red = ValorCampo(i, "PERCENTUALREDBC");
      if ((cst == 3 || cst == 10) &&
          (red < 0 || red >= 100 || (red == 0 && TextoCampo(i, "PERREDUCAOZERADA") != "S")))
        linhas += "Preencha o CST de redução de base de cálculo porém com valor de redução base de cálculo inválido. !";
    }
  }
  if (TextoCampo(i, "CODIGOANP") == "210203001") {
    const Currency gas = ValorCampo(i, "PERCENTGNN") + ValorCampo(i, "PERCENTGNI") + ValorCampo(i, "PERCENTGLP");
    if (gas.Arredonda(2) != 100) linhas = "Soma dos percentuais de Gás(GLP, GNN, GNI) deve ser igual à 100%\n";
  }
  falta(InteiroCampo(i, "CODCSTIPI") == 0 && ValorCampo(i, "VALORIPI") > 0, " - Preencha Cst ipi ");
  if (!linhas.empty())
    return RecusaNFe{"Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + linhas, TmAviso,
                     "Dados Gerais"};
  return std::nullopt;
}

}  // namespace qv::nfe
