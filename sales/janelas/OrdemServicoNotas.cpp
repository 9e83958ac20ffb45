// The fiscal documents a billed service order is turned into: its products into a new NF-e on the
// NF-e window, its services into a new NFS-e on the NFS-e window. Neither is saved here: the user
// checks and saves the document in its window, and that save links it to the order.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/data/ClasseBase.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "finance/receber/CobrancaTitulos.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "sales/CalculoOrdemServico.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/PedidoNFe.h"

namespace qv::vendas {

namespace {

using qv::core::AppError;
using qv::core::TListaObjetos;
using qv::data::Currency;
using qv::data::Variant;

Currency Moeda(const qv::core::TClasseBase& c, const char* campo) {
  const auto& v = c.GetCampo(campo);
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}
std::int64_t Inteiro(const qv::core::TClasseBase& c, const char* campo) {
  return c.GetCampo(campo).TryInt64().value_or(0);
}
std::string Texto(const qv::core::TClasseBase& c, const char* campo) { return c.GetCampo(campo).AsString(); }

void PorOrdem(TListaObjetos& linhas) {
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const auto& a, const auto& b) { return Inteiro(*a, "ORDEMITEM") < Inteiro(*b, "ORDEMITEM"); });
}

// The lines' own discounts plus their shares of the order's, in cents adding up to their sum.
std::vector<Currency> Descontos(const TListaObjetos& linhas) {
  std::vector<Currency> d;
  for (const auto& l : linhas) d.push_back(Moeda(*l, "DESCONTO") + Moeda(*l, "DESCONTOOS"));
  return DescontosEmCentavos(d);
}

// The order as stored now, or the row's message when it is gone; `importacao`: header only.
std::unique_ptr<TOrdemServico> OrdemDaLinha(std::int64_t codigo, bool importacao) {
  auto o = std::make_unique<TOrdemServico>();
  o->OSImportacao = importacao;
  if (codigo <= 0 || !o->Read(std::to_string(codigo)))
    throw AppError("Atenção", "Informe ordem serviço para continuar!");
  return o;
}

}  // namespace

std::string ProblemasServicosNFSe(const TOrdemServico& ordem) {
  TListaObjetos linhas = ordem.ListaServicosOS;
  PorOrdem(linhas);
  std::string blocos;
  for (const auto& l : linhas) {
    const auto s = qv::finance::cobranca::LeServicoNFSe(Inteiro(*l, "CODSERVICO"));
    if (!s) {
      blocos += Texto(*l, "DESCRICAOSERVICO") + "\r\n - Serviço não encontrado. \r\n\r\n";
      continue;
    }
    std::string problemas;
    if (s->cnaeTipo == 0) problemas += " - Cnae. \r\n";
    if (qv::text::Apara(s->codFederal).empty()) problemas += " - Item Lista Federal. \r\n";
    if (qv::text::Apara(s->codMunicipal).empty()) problemas += " - Item Lista Municipal. \r\n";
    if (Currency::Parse(s->aliquotaIss).value_or(Currency()) <= Currency()) problemas += " - Alíquota ISS. \r\n";
    if (!problemas.empty())
      blocos += std::to_string(s->codigoExterno) + " - " + s->descricao + "\r\n" + problemas + "\r\n";
  }
  return blocos.empty() ? std::string() : "Cadastro incompleto, favor corrigir para prosseguir:\r" + blocos;
}

bool ValidaServicosParaNFSe(const TOrdemServico& ordem) {
  const std::string aviso = ProblemasServicosNFSe(ordem);
  if (aviso.empty()) return true;
  qv::core::gui::API::Mensagem(aviso, qv::core::TmAviso);
  return false;
}

namespace {

// The order was received before its NF-e: the note is paid as the order was, its total taken from the
// order's payment forms in their order (the services, which the NF-e leaves out, take the rest).
void PagamentosDaOrdem(std::int64_t ordem, qv::nfe::TDadosNFe& nfe) {
  qv::data::DataSet pagamentos;
  qv::core::TClasseBase leitor("TOrdemServicoPagamento");
  leitor.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, Variant(ordem), {}, true);
  leitor.CriaCamposCDS(pagamentos, true);
  leitor.BDToClientDataset(pagamentos);
  if (!pagamentos.Active() || pagamentos.IsEmpty()) return;
  std::vector<std::pair<int, std::pair<std::string, Currency>>> formas;
  for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
    formas.push_back({static_cast<int>(pagamentos.FieldByName("ORDEM").AsInteger()),
                      {std::string(qv::text::Apara(pagamentos.FieldByName("TIPOPAGAMENTO").AsString())),
                       pagamentos.FieldByName("VALORPAGO").AsCurrency()}});
  std::stable_sort(formas.begin(), formas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Currency resto = qv::nfe::ValorCampo(nfe.cdsDados, "TOTALNOTA");
  auto& f = nfe.cdsFormaPagamento;
  f.EmptyDataSet();
  for (const auto& [ordemForma, forma] : formas) {
    if (resto <= 0) break;
    const Currency valor = forma.second < resto ? forma.second : resto;
    if (valor <= 0) continue;
    f.Append();
    f.FieldByName("TIPOPAGAMENTO").SetValue(Variant(forma.first));
    f.FieldByName("VALOR").SetValue(Variant(valor));
    f.Post();
    resto -= valor;
  }
}

}  // namespace

void TForm_Cadastro_OrdemServico::GerarNFeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Built with no window; the NF-e window opens on the note once the wait screen is gone. This
  // window closes once the building starts (after the NF-e window opens), also after an error.
  qv::nfe::TNFeEmMontagem nfe;
  std::unique_ptr<FechaAoConcluir> fecha;
  if (MontaNFeOrdemServico(codigo, nfe, [this, &fecha] { fecha = std::make_unique<FechaAoConcluir>(this); }))
    qv::nfe::AbreNaJanelaNFe(nfe);
}

bool MontaNFeOrdemServico(std::int64_t codigo, qv::nfe::TNFeEmMontagem& nfe, const std::function<void()>& aoComecar) {
  using qv::nfe::GravaCampo;
  using qv::nfe::InteiroCampo;
  using qv::nfe::TextoCampo;
  // The refusals look at the order as stored now, not at the row the list read earlier.
  auto o = OrdemDaLinha(codigo, true);
  if (qv::text::Maiusculas(Texto(*o, "STATUSFINANCEIRO")) != "R")
    throw AppError("Atenção", "Ordem de serviço não foi faturada.Não é possível gerar NF-e.");
  if (Inteiro(*o, "CODNFEGERADA") > 0) throw AppError("Atenção", "Ordem de serviço já possui NF-e!");
  qv::core::TClasseBase leitor("TOrdemServicoProdutoImportacao");
  leitor.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, Variant(codigo), {}, true);
  leitor.BDToList(o->ListaItemImportacao);
  auto& linhas = o->ListaItemImportacao;
  if (linhas.empty()) throw AppError("Atenção", "Ordem de serviço sem produtos para gerar NF-e!");
  PorOrdem(linhas);

  const auto regras = LeRegrasNFeVenda();
  std::optional<qv::nfe::TConstrutorNFe> construtor;
  construtor.emplace(qv::nfe::TipoOrigemNFe::OrdemServico,
                     "Montando produtos da ordem de serviço na NF-e, Aguarde...", nfe);
  if (!construtor->Aberta()) return false;
  if (aoComecar) aoComecar();
  auto& b = *construtor;
  auto& d = nfe.cdsDados;
  b.Origem(codigo);
  const std::int64_t cliente = Inteiro(*o, "CODIGOEXTERNO");
  GravaCampo(d, "CODIGOEXTERNO", Variant(cliente));
  if (!b.Destinatario(cliente)) return false;

  const std::string uf = nfe.destinatario.UFMaiuscula();
  const bool outroEstado = !uf.empty() && !regras.ufEmpresa.empty() && uf != regras.ufEmpresa;
  // The item CFOP list whole, whatever the recipient filter shows of it: a CFOP kept for another
  // state is still found with its text and stock flags.
  auto& cfops = nfe.cdsComboCFOPItens;
  struct Filtro {
    qv::data::DataSet& lista;
    bool filtrada;
    ~Filtro() { lista.SetFiltered(filtrada); }
  } filtro{cfops, cfops.Filtered()};
  cfops.SetFiltered(false);
  std::int64_t local = InteiroCampo(d, "LOCALESTOQUE");
  auto& locais = nfe.cdsLocalEstoque;
  if (locais.Active() && !locais.Locate("CODIGO", {Variant(local)}) && locais.Locate("PRINCIPAL", {Variant("S")}))
    local = InteiroCampo(locais, "CODIGO");
  const auto descontos = Descontos(linhas);
  auto& itens = nfe.cdsItens;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = *linhas[n];
    const auto campo = [&l](const char* c) { return l.GetCampo(c); };
    b.NovoItem();
    for (const char* c : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"}) GravaCampo(itens, c, campo(c));
    std::int64_t cfop = Inteiro(l, "CODCFOPSAIDA");
    GravaCampo(itens, "ALIQUOTAICMS", Variant(Moeda(l, "ALIQUOTAICMS")));
    qv::nfe::calc::ItemDeVenda venda;
    venda.reducaoZerada = Texto(l, "PERREDUCAOZERADA") == "S";
    venda.cst = static_cast<int>(Inteiro(l, "CODCSTSAIDA"));
    venda.csosn = static_cast<int>(Inteiro(l, "CODCSOSN"));
    venda.mva = Moeda(l, "MVA");
    const auto trib = qv::nfe::calc::TributacaoItemDeOrdemServico(venda);
    if (venda.reducaoZerada) {
      // Both reduction flags are the product's "S".
      const Currency reducao = Moeda(l, "PERCENTUALREDBC");
      GravaCampo(itens, "PERCENTUALREDBC", Variant(reducao));
      GravaCampo(itens, "PERCENTUALREDBCST", Variant(reducao));
      GravaCampo(itens, "PERREDUCAOZERADA", Variant("S"));
      GravaCampo(itens, "PERREDUCAOSTZERADA", Variant("S"));
    }
    GravaCampo(itens, "CODCST", Variant(trib.cst));
    GravaCampo(itens, "CODCSOSN", Variant(trib.csosn));
    GravaCampo(itens, "MVA", Variant(trib.mva));
    if (const std::string inter = qv::nfe::calc::CfopInterestadual(Texto(l, "CFOPSAIDA")); outroEstado && !inter.empty()) {
      // 5.102 -> 6.102, when the note's list has it; otherwise the product's own CFOP stays.
      if (cfops.Locate("CFOP", {Variant(inter)})) cfop = InteiroCampo(cfops, "CODIGO");
    }
    GravaCampo(itens, "CODCFOP", Variant(cfop));
    if (cfop > 0 && cfops.Locate("CODIGO", {Variant(cfop)})) {
      GravaCampo(itens, "MOVIMENTAESTOQUE", Variant(TextoCampo(cfops, "MOVIMENTAESTOQUE")));
      GravaCampo(itens, "ALTERAESTOQUE", Variant(TextoCampo(cfops, "ALTERAESTOQUE")));
    } else {
      GravaCampo(itens, "MOVIMENTAESTOQUE", Variant("S"));
      GravaCampo(itens, "ALTERAESTOQUE", Variant("S"));
    }
    GravaCampo(itens, "MODBCST", Variant(4));
    GravaCampo(itens, "LOCALESTOQUE", Variant(local));
    const Currency quantidade = Moeda(l, "QUANTIDADE");
    GravaUnidadeTributadaECusto(itens, l, quantidade);
    GravaCampo(itens, "CODUNIDADE", campo("CODUNIDADESAIDA"));
    GravaCampo(itens, "CODCSTORIGEM", campo("CODORIGEMCSTSAIDA"));
    GravaCampo(itens, "CODCSTPIS", campo("CODCSTPISSAIDA"));
    GravaCampo(itens, "CODCSTCOFINS", campo("CODCSTCOFINSSAIDA"));
    GravaCampo(itens, "ALIQUOTACOFINS", Variant(regras.aliquotaCofins));
    GravaCampo(itens, "ALIQUOTAPIS", Variant(regras.aliquotaPis));
    for (const char* c : {"IMPOSTOFEDERAL", "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL"})
      GravaCampo(itens, c, Variant(Moeda(l, c)));
    GravaCampo(itens, "INDICADORTOTAL", Variant(1));
    GravaCampo(itens, "QUANTIDADE", Variant(quantidade));
    if (regras.usaDesconto) {
      GravaCampo(itens, "VALORUNITARIO", Variant(Moeda(l, "VALORUNITARIO")));
      GravaCampo(itens, "DESCONTOPERCENTUAL", Variant("N"));
      GravaCampo(itens, "VALORDESCONTO", Variant(descontos[n]));
      GravaCampo(itens, "DESCONTO", Variant(descontos[n]));
    } else {
      // The discounts go into the unit price; no discount is sent.
      const Currency liquido = Moeda(l, "VALORLIQUIDO");
      GravaCampo(itens, "VALORUNITARIO", Variant(quantidade == 0 ? liquido : liquido / quantidade));
    }
    GravaCampo(itens, "PERCDESCMXM", Variant(Moeda(l, "PERCDESCMXM")));
    GravaCampo(itens, "ALIQUOTAISS", Variant(Moeda(l, "ALIQUOTAISS")));
    b.FechaItem();
  }
  const std::string referencia = "REF A ORDEM DE SERVIÇO NUMERO: " + Texto(*o, "NUMEROORDEMSERVICO") + " - " +
                                 "TÉCNICO/RESPONSÁVEL: " + Texto(*o, "NOMERESPONSAVEL");
  GravaCampo(d, "INFORMACAOCOMPLEMENTAR", Variant(InformacaoComplementarNFeVenda(regras, referencia)));
  itens.First();
  GravaCampo(d, "CODCFOP", Variant(InteiroCampo(itens, "CODCFOP")));
  b.Conclui();
  PagamentosDaOrdem(codigo, nfe);
  return true;
}

void TForm_Cadastro_OrdemServico::GerarNFSeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Without an NFS-e window in this installation, or with it busy, nothing is built. Until the NFS-e
  // window holds the note (a refusal, a service not found, the first number given up) this window
  // stays; then it closes, and the NFS-e window opens it again.
  std::unique_ptr<qv::finance::cobranca::IJanelaNFSeTitulo> janela;
  qv::servicos::TNFSeEmMontagem nfse;
  const bool montada = MontaNFSeOrdemServico(codigo, nfse, [&janela] {
    janela = qv::finance::cobranca::CriaJanelaNFSe();
    janela->ConfereNovaNFSe();
  });
  if (!montada || !janela) return;
  janela->AbreNaMontagem(nfse);
  close();
  janela->Mostra();
}

bool MontaNFSeOrdemServico(std::int64_t codigo, qv::servicos::TNFSeEmMontagem& nfse,
                           const std::function<void()>& aoComecar) {
  auto o = OrdemDaLinha(codigo, false);
  if (qv::text::Maiusculas(Texto(*o, "STATUSFINANCEIRO")) != "R")
    throw AppError("Atenção", "Ordem de serviço não foi faturada.Não é possível gerar NFS-e.");
  if (Inteiro(*o, "CODNFSEGERADA") > 0) throw AppError("Atenção", "Ordem de serviço já possui NFS-e!");
  TListaObjetos linhas = o->ListaServicosOS;
  if (linhas.empty()) throw AppError("Atenção", "Ordem de serviço sem serviços para gerar NFS-e!");
  if (!ValidaServicosParaNFSe(*o)) return false;
  PorOrdem(linhas);
  if (aoComecar) aoComecar();
  qv::ui::EsperaAberta espera("Montando serviços da ordem de serviço na NFS-e, Aguarde...");
  nfse.ordemServico = codigo;
  nfse.Inicia(qv::servicos::LePadroesNovaNFSe(true, false), Inteiro(*o, "CODIGOEXTERNO"));
  const auto descontos = Descontos(linhas);
  std::map<std::int64_t, qv::finance::cobranca::ServicoNFSe> servicos;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = *linhas[n];
    const std::int64_t servico = Inteiro(l, "CODSERVICO");
    if (!servicos.contains(servico)) {
      auto s = qv::finance::cobranca::LeServicoNFSe(servico);
      if (!s) throw AppError("Atenção", "Serviço não encontrado");
      servicos[servico] = *s;
    }
    qv::finance::cobranca::LinhaNFSe linha;
    linha.controle = static_cast<int>(n + 1);
    linha.descricao = Texto(l, "DESCRICAOSERVICO");
    linha.quantidade = Moeda(l, "QUANTIDADE").ToString();
    linha.valorServico = Moeda(l, "VALORUNITARIO");
    linha.descontoIncondicionado = descontos[n];
    auto item = qv::finance::cobranca::ItemNFSe(servicos[servico], nfse.UF(), nfse.CodMunicipio(), linha);
    // Not withheld, whatever the service's register says: the user decides on the NFS-e.
    item.emplace_back("ISSRETIDO", "N");
    nfse.IncluiItem(item);
  }
  return true;
}

}  // namespace qv::vendas
