/*
 * Turns an IPM note document, held as text in Arquivo, into the NFSe model. LerXml prepares and
 * parses the text, and LerXmlNfse walks the groups of the tree; the RPS route ends in the same
 * method. The order of the groups matters: the items give the withheld ISS that the note totals
 * subtract, and the provider's municipality must be known before the taker's type is chosen. The
 * nodes belong to Document(), which is cleared before LerXml returns, so no node pointer may be
 * kept.
 */
#include "nfse/provider/proprio/NFSeR_IPM.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using dfe::TXmlNode;
using proprio::NumeroDecimal;
using proprio::TextoFilho;
using proprio::DataHoraBr;
using proprio::FilhoExato;
using qv::data::Currency;

// Pads with zeros on the left up to n characters and never cuts: "702" with 4 gives "0702", while
// a longer text comes back whole. An empty text gives n zeros, so the item and activity codes are
// tested for empty before they get here.
std::string Preenchido(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

Currency Valor(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(no, tag)), tag);
}

// An empty or non-numeric code reads as no municipality instead of ending the reading of the whole note.
std::string Ibge(const std::string& codigo4) {
  if (codigo4.empty() || !qv::text::TodosDigitos(codigo4)) return {};
  return NFSeXConversao::Codigo4ToCodigoIBGE(codigo4);
}

// An empty mark means there is nothing to replace and the text passes unchanged. With ";" as the
// mark, "a;b" comes back as two lines parted by CR LF.
std::string ComQuebras(const std::string& texto, const std::string& quebra) {
  return quebra.empty() ? texto : abrasf::TrocarSemCaixa(texto, quebra, "\r\n");
}

}  // namespace

// Throws EDFeException when there is no text or the parsed document has no root. If the parsing
// itself throws, the tree is not cleared here, but the next call starts by clearing it.
bool TNFSeR_IPM::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  std::string texto = Arquivo;
  // Drops the embedded HTML and what follows it before parsing, then closes the root by hand. This
  // holds as long as the root is "retorno" and "codigo_html" is its direct child; nested deeper,
  // the cut text would not be well-formed XML.
  if (const auto html = texto.find("<codigo_html>"); html != std::string::npos)
    texto = texto.substr(0, html) + "</retorno>";
  Document().Clear();
  Document().LoadFromXml(texto);
  tpXML = texto.find("nfse") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_IPM::LerXmlNfse(TXmlNode* No) {
  if (!No) return true;
  TXmlNode* n = FilhoExato(No, "nfse");
  // The node passed in may be the note itself, so without an "nfse" child the groups are looked
  // for directly in No.
  if (!n) n = No;

  if (TXmlNode* rps = FilhoExato(n, "rps")) {
    NFSe.DataEmissao = DataHoraBr(TextoFilho(rps, "data_emissao_recibo_provisorio"),
                                TextoFilho(rps, "hora_emissao_recibo_provisorio"));
    NFSe.DataEmissaoRps = NFSe.DataEmissao;
    NFSe.IdentificacaoRps.Numero = TextoFilho(rps, "nro_recibo_provisorio");
    NFSe.IdentificacaoRps.Serie = TextoFilho(rps, "serie_recibo_provisorio");
  }

  auto& v = NFSe.Servico.Valores;
  if (TXmlNode* itens = FilhoExato(n, "itens")) {
    // These totals are summed item by item below, so they must start from zero or values already
    // in the model would be added in. The rate is not summed: the last item's stays.
    v.ValorIssRetido = v.BaseCalculo = v.ValorIss = v.ValorInss = Currency();
    v.Aliquota = 0;
    auto lista = itens->Childrens().FindAll("lista");
    if (lista.empty()) lista = itens->Childrens().FindAll("item");
    for (TXmlNode* l : lista) {
      auto& i = NFSe.Servico.ItemServico.New();
      bool ok = false;
      i.TribMunPrestador = FpAOwner.StrToSimNao(ok, TextoFilho(l, "tributa_municipio_prestador"));
      i.CodMunPrestacao = Ibge(TextoFilho(l, "codigo_local_prestacao_servico"));
      const std::string item = TextoFilho(l, "codigo_item_lista_servico");
      if (!item.empty()) {
        i.ItemListaServico = FormatarCodigoItemLido(Preenchido(item, 4));
        i.xItemListaServico = DescricaoDoItemServico(i.ItemListaServico);
      }
      if (const std::string u = TextoFilho(l, "unidade_codigo"); !u.empty())
        i.TipoUnidade = NFSeXConversao::StrToUnidade(ok, u);
      if (const std::string cnae = TextoFilho(l, "codigo_atividade"); !cnae.empty()) i.CodigoCnae = Preenchido(cnae, 9);
      i.Quantidade = NumeroDecimal(TextoFilho(l, "unidade_quantidade"));
      i.ValorUnitario = Valor(l, "unidade_valor_unitario");
      i.Descricao = ComQuebras(TextoFilho(l, "descritivo"), FpQuebradeLinha);
      i.Aliquota = NumeroDecimal(TextoFilho(l, "aliquota_item_lista_servico"));
      i.SituacaoTributaria = qv::text::LeInteiro<int>(TextoFilho(l, "situacao_tributaria")).value_or(0);
      i.ValorTributavel = i.BaseCalculo = Valor(l, "valor_tributavel");
      i.ValorDeducoes = Valor(l, "valor_deducao");
      i.ValorISSRetido = Valor(l, "valor_issrf");
      // The tax is worked out, not read: a rate of 3 on a base of 200.00 gives 3 * 200 / 100 =
      // 6.00.
      i.ValorISS = Currency::FromDouble(i.Aliquota * i.BaseCalculo.ToDouble() / 100);
      i.CodCNO = TextoFilho(l, "cno");
      v.Aliquota = i.Aliquota;
      v.ValorIssRetido += i.ValorISSRetido;
      v.BaseCalculo += i.BaseCalculo;
      v.ValorIss += i.ValorISS;
      v.ValorInss += Valor(l, "valor_inss");
    }
  }

  if (TXmlNode* nf = FilhoExato(n, "nf")) {
    NFSe.Numero = TextoFilho(nf, "numero");
    NFSe.CodigoVerificacao = TextoFilho(nf, "codigo_autenticidade");
    if (NFSe.CodigoVerificacao.empty()) NFSe.CodigoVerificacao = TextoFilho(nf, "cod_verificador_autenticidade");
    std::string link = TextoFilho(nf, "link_nfse");
    // An ampersand escaped twice is still escaped after parsing and would spoil the link's query
    // parameters.
    qv::text::TrocaTodos(link, "&amp;", "&");
    NFSe.Link = link;
    NFSe.Competencia = DataHoraBr(TextoFilho(nf, "data_fato"), "");
    // Without "numero" the note is identified by the "_nfse" elements. The issue moment then
    // replaces the one taken from the RPS group, while DataEmissaoRps keeps the receipt's.
    if (NFSe.Numero.empty()) {
      NFSe.Numero = TextoFilho(nf, "numero_nfse");
      NFSe.SeriePrestacao = TextoFilho(nf, "serie_nfse");
      NFSe.DataEmissao = DataHoraBr(TextoFilho(nf, "data_nfse"), TextoFilho(nf, "hora_nfse"));
    }
    // "C" settles the note as cancelled. Otherwise the situation code decides, and a code the
    // conversion does not know counts as a normal note.
    if (TextoFilho(nf, "situacao") == "C") {
      NFSe.SituacaoNfse = snCancelado;
    } else {
      bool ok = false;
      NFSe.SituacaoNfse = NFSeXConversao::StrToStatusNFSe(ok, TextoFilho(nf, "situacao_codigo_nfse"));
      if (!ok) NFSe.SituacaoNfse = snNormal;
    }
    NFSe.OutrasInformacoes = ComQuebras(TextoFilho(nf, "observacao"), FpQuebradeLinha);
    v.ValorServicos = Valor(nf, "valor_total");
    v.ValorIr = Valor(nf, "valor_ir");
    v.ValorInss = Valor(nf, "valor_inss");
    v.ValorCsll = Valor(nf, "valor_contribuicao_social");
    v.ValorPis = Valor(nf, "valor_pis");
    v.ValorCofins = Valor(nf, "valor_cofins");
    v.DescontoIncondicionado = Valor(nf, "valor_desconto");
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // The withheld ISS comes from the item loop, so this group is read after the items. With
    // services of 1000.00, federal retentions of 61.50, withheld ISS of 50.00 and no deductions or
    // discounts, the net value is 1000.00 - 111.50 = 888.50.
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  }

  // Completes an address from the municipality table by its IBGE code. The name is overwritten,
  // the state is filled only when empty, and an address without a code is left as it is.
  const auto municipio = [this](auto& endereco) {
    if (endereco.CodigoMunicipio.empty()) return;
    std::string uf, nome;
    BuscarMunicipioNoIni(qv::text::LeInteiro<int>(endereco.CodigoMunicipio).value_or(0), uf, nome);
    endereco.xMunicipio = nome;
    if (endereco.UF.empty()) endereco.UF = uf;
  };
  if (TXmlNode* p = FilhoExato(n, "prestador")) {
    NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Preenchido(qv::text::SoDigitos(TextoFilho(p, "cpfcnpj")), 14);
    NFSe.Prestador.Endereco.CodigoMunicipio = Ibge(TextoFilho(p, "cidade"));
    municipio(NFSe.Prestador.Endereco);
  }

  if (TXmlNode* t = FilhoExato(n, "tomador")) {
    auto& tom = NFSe.Tomador;
    tom.RazaoSocial = TextoFilho(t, "nome_razao_social");
    tom.NomeFantasia = TextoFilho(t, "sobrenome_nome_fantasia");
    tom.Endereco.Endereco = TextoFilho(t, "logradouro");
    tom.Endereco.Numero = TextoFilho(t, "numero_residencia");
    tom.Endereco.Complemento = TextoFilho(t, "complemento");
    tom.Endereco.Bairro = TextoFilho(t, "bairro");
    tom.Endereco.CodigoMunicipio = Ibge(TextoFilho(t, "cidade"));
    tom.Endereco.CEP = TextoFilho(t, "cep");
    municipio(tom.Endereco);
    const std::string doc = qv::text::SoDigitos(TextoFilho(t, "cpfcnpj"));
    const std::string tipo = TextoFilho(t, "tipo");
    auto& id = tom.IdentificacaoTomador;
    // "J" and "2" are companies, with the document padded to 14 digits; every other type, an
    // absent one included, is read as a natural person with 11.
    if (tipo == "J" || tipo == "2") {
      id.CpfCnpj = Preenchido(doc, 14);
      id.Tipo = tom.Endereco.CodigoMunicipio != NFSe.Prestador.Endereco.CodigoMunicipio ? tpPJforaMunicipio
                                                                                         : tpPJdoMunicipio;
    } else {
      id.CpfCnpj = Preenchido(doc, 11);
      id.Tipo = tpPF;
    }
    id.InscricaoEstadual = TextoFilho(t, "ie");
    tom.Contato.Telefone = TextoFilho(t, "ddd_fone_comercial") + TextoFilho(t, "fone_comercial");
    tom.Contato.Email = TextoFilho(t, "email");
  }

  if (TXmlNode* f = FilhoExato(n, "forma_pagamento")) {
    bool ok = false;
    NFSe.CondicaoPagamento.Condicao = FpAOwner.StrToCondicaoPag(ok, TextoFilho(f, "tipo_pagamento"));
  }
  return true;
}

}  // namespace nfse::provider
