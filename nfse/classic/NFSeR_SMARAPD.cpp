// The reader of the SMARAPD system's RPS: one flat record of lower-case fields, with the service items
// and the instalments as groups repeated through the whole text.

#include "fiscal/engine/DFeException.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

#include <charconv>

namespace nfse::classic {

namespace {

// An instalment number is a whole number; anything else, nothing included, stops the reading.
int NumeroDaParcelaSmarapd(const std::string& texto) {
  int v = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
    throw dfe::EConversao("'" + texto + "' não é um número de parcela válido (numfatura)");
  return v;
}

Currency VezesSmarapd(Currency a, double b) { return Currency::FromDouble(a.ToDouble() * b); }

}  // namespace

bool TNFSeR::LerRPS_SMARAPD() {
  Leitor.Grupo = Leitor.Arquivo;
  VersaoXML = "1";

  NFSe.IdentificacaoRps.Serie = Str("codseriedocumento");
  NFSe.IdentificacaoRps.Numero = Str("numerort");
  NFSe.DataEmissaoRps = DataVcto("dataemissaort");
  bool ok = false;
  NFSe.NaturezaOperacao = pnfsConversao::StrToNaturezaOperacao(ok, Str("codnaturezaoperacao"));
  NFSe.DataEmissao = DataVcto("dataemissao");
  NFSe.Competencia = Str("fatorgerador");
  NFSe.OutrasInformacoes = Str("observacao");
  NFSe.Status = srNormal;
  NFSe.Cancelada = snNao;
  NFSe.IdentificacaoRps.Tipo = trRPS;
  // The record carries no note number: the RPS is known by its own.
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero);

  NFSe.Transportadora.xNomeTrans = Str("razaotransportadora");
  NFSe.Transportadora.xCpfCnpjTrans = Str("cpfcnpjtransportadora");
  NFSe.Transportadora.xEndTrans = Str("enderecotransportadora");
  const std::string im = Str("inscricaomunicipalemissor");
  NFSe.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = im;
  NFSe.Prestador.InscricaoMunicipal = im;

  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.InscricaoMunicipal = Str("inscricaomunicipaltomador");
  t.IdentificacaoTomador.InscricaoEstadual = Str("inscricaoestadualtomador");
  t.IdentificacaoTomador.CpfCnpj = Str("cpfcnpjtomador");
  t.RazaoSocial = Str("razaotomador");
  t.Endereco.TipoLogradouro.clear();
  t.Endereco.Endereco = Str("enderecotomador");
  t.Endereco.Numero = Str("numeroendereco");
  t.Endereco.Complemento.clear();
  t.Endereco.TipoBairro.clear();
  t.Endereco.Bairro = Str("bairrotomador");
  const std::string cidade = Str("cidadetomador");
  t.Endereco.CodigoMunicipio = cidade;
  t.Endereco.xMunicipio = cidade;
  t.Endereco.UF = Str("estadotomador");
  t.Endereco.CEP = Str("ceptomador");
  t.Contato.Email = Str("emailtomador");
  t.Contato.Telefone = Str("fonetomador");

  TValores& v = NFSe.Servico.Valores;
  v.ValorPis = Moeda("pis");
  v.ValorCofins = Moeda("cofins");
  v.ValorInss = Moeda("inss");
  v.ValorIr = Moeda("irrf");
  v.ValorCsll = Moeda("csll");
  v.JustificativaDeducao = Str("descdeducoesconstrucao");
  v.ValorDeducoes = Moeda("totaldeducoesconstrucao");
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
  NFSe.Servico.Discriminacao.clear();

  // Each item group carries the note's deduction and withholding again: the last group's stand.
  // The record has no rate of the note: its ISS is the sum of each item's at the item's rate.
  Currency iss;
  for (int k = 1; Extrai(1, "servico", k); ++k) {
    v.JustificativaDeducao = Str("descdeducoesconstrucao");
    v.ValorDeducoes = Moeda("totaldeducoesconstrucao");
    v.IssRetido = Str("impostoretido") == "true" ? stRetencao : stNormal;
    TItemServicoCollectionItem& item = NFSe.Servico.ItemServico.New();
    const std::string descricao = Str("descricao");
    if (NFSe.Servico.Discriminacao.empty()) NFSe.Servico.Discriminacao = descricao;
    item.Descricao = descricao;
    item.Quantidade = Moeda("quantidade");
    item.CodLCServ = Str("codatividade");
    item.ValorUnitario = Moeda("valorunitario");
    item.ValorTotal = VezesSmarapd(item.ValorUnitario, item.Quantidade.ToDouble());
    item.Tributavel = snSim;
    item.Aliquota = Real3("aliquota");
    v.ValorServicos = v.ValorServicos + item.ValorTotal;
    iss = iss + VezesSmarapd(item.ValorTotal, item.Aliquota / 100);
  }
  for (int k = 1; Extrai(1, "fatura", k); ++k) {
    TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
    p.Parcela = NumeroDaParcelaSmarapd(Str("numfatura"));
    p.DataVencimento = DataVcto("vencimentofatura");
    p.Valor = Moeda("valorfatura");
  }
  Leitor.Grupo.clear();

  v.ValorIss = iss;
  v.ValorLiquidoNfse =
      v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

}  // namespace nfse::classic
