/*
 * Turns the text in Arquivo into the fields of one note, following the ABRASF version 1 element
 * names. LerXml picks the branch, loads the text and hands the root to LerXmlNfse or LerXmlRps,
 * which pass it on to one reader per XML group. The group readers share the note NFSe, the
 * provider in FpAOwner, which converts codes, and the break mark in FpQuebradeLinha, which LerXml
 * sets before reading starts. Withheld ISS, the net value and the total are worked out once the
 * Valores group has been read.
 */
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using No = dfe::TXmlNode;
using abrasf::Filho;
using qv::data::Currency;

constexpr auto Texto = &abrasf::TextoDe;
Currency Dinheiro(No* n, const char* nome) {
  return qv::data::ValorDoCampo(dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(n, nome), tcDe2)), nome);
}
dfe::TDateTime Data(No* n, const char* nome, XmlBase::TTipoCampo tipo = tcDatHor) {
  return dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(n, nome), tipo));
}

using abrasf::CodigoNumerico;
using abrasf::SemAmp;

std::string ComQuebras(const std::string& texto, const std::string& quebra) {
  return abrasf::TrocarSemCaixa(texto, quebra, "\r\n");
}

// A document longer than a CPF is a CNPJ: exactly 14 characters, zeros on the left or cut at 14.
std::string Documento14(const std::string& lido) {
  // Eleven characters or fewer go back as read, the empty text included, so a missing document
  // does not turn into a row of zeros. A 13-character 1234567000195 gains one zero and becomes
  // 01234567000195.
  if (lido.size() <= 11) return lido;
  std::string d(qv::text::Apara(lido));
  if (d.size() < 14) d.insert(0, 14 - d.size(), '0');
  return d.substr(0, 14);
}

std::string CpfOuCnpj(No* grupo) {
  No* g = Filho(grupo, "CpfCnpj");
  std::string d = Texto(g, "Cpf");
  if (d.empty()) d = Texto(g, "Cnpj");
  return Documento14(d);
}

}  // namespace

TNFSeR_ABRASFv1::TNFSeR_ABRASFv1(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeRClass(AOwner, ANFSe) {}

TNFSeR_ABRASFv1::~TNFSeR_ABRASFv1() = default;

bool TNFSeR_ABRASFv1::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  tpXML = TemInfNfse(Arquivo) ? txmlNFSe : txmlRPS;
  Document().Clear();
  // A text made only of blanks passes the empty check above and becomes empty when trimmed; it is
  // not handed to the parser and ends in the same error as a document without a root.
  if (!Arquivo.empty()) Document().LoadFromXml(Arquivo);
  No* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  NFSe.Clear();
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The node pointers used by the readers point into Document, so this comes after the last of
  // them has run. An exception skips this line, and the Clear before the next load covers that
  // case.
  Document().Clear();
  return r;
}

// The optional tcCompNfse wrapper is entered when present. The cancellation and substitution
// groups are siblings of Nfse, so they are read from the wrapper and not from Nfse.
bool TNFSeR_ABRASFv1::LerXmlNfse(No* raiz) {
  if (!raiz) return true;
  No* c = Filho(raiz, "tcCompNfse");
  if (!c) c = raiz;
  No* nfse = Filho(c, "Nfse");
  // Without an Nfse element, InfNfse is looked for directly under the root, which covers a
  // document whose root is Nfse itself.
  LerGrupoInfNfse(nfse ? nfse : raiz);
  LerGrupoNfseCancelamento(c);
  LerGrupoNfseSubstituicao(c);
  LerCampoLink();
  return true;
}

bool TNFSeR_ABRASFv1::LerXmlRps(No* raiz) {
  LerGrupoInfRps(raiz);
  return true;
}

// Tries three spellings in order and returns the first date above zero. Zero stands for no date,
// and LerGrupoNfseCancelamento relies on that to decide whether the note is cancelled.
dfe::TDateTime TNFSeR_ABRASFv1::LerDataHoraCancelamento(No* n) {
  for (const char* nome : {"DataHoraCancelamento", "DataHora", "Datahora"})
    if (const auto d = Data(n, nome); d > 0) return d;
  return 0;
}
dfe::TDateTime TNFSeR_ABRASFv1::LerDataHoraConfirmacao(No* n) { return Data(n, "DataHora"); }
dfe::TDateTime TNFSeR_ABRASFv1::LerDataEmissao(No* n) { return Data(n, "DataEmissao"); }
dfe::TDateTime TNFSeR_ABRASFv1::LerDataEmissaoRps(No* n) { return Data(n, "DataEmissaoRps"); }
dfe::TDateTime TNFSeR_ABRASFv1::LerCompetencia(No* n) { return Data(n, "Competencia", tcDat); }

void TNFSeR_ABRASFv1::LerGrupoInfNfse(No* n) {
  No* i = Filho(n, "InfNfse");
  if (!i) return;
  auto& p = FpAOwner;
  bool ok = false;
  const std::string& ident = p.ConfigGeral().Identificador;
  // The name of the id attribute comes from the provider's configuration; with no name configured,
  // or no such attribute, the ID is left alone.
  if (!ident.empty())
    if (auto* a = i->Attributes().Items(ident)) NFSe.infNFSe.ID = a->Content();
  NFSe.Numero = Texto(i, "Numero");
  NFSe.Link = Texto(i, "LinkVisualizacaoNfse");
  if (NFSe.Link.empty()) NFSe.Link = Texto(i, "LinkPdf");
  NFSe.Link = SemAmp(NFSe.Link);
  NFSe.CodigoVerificacao = Texto(i, "CodigoVerificacao");
  NFSe.DataEmissao = LerDataEmissao(i);
  NFSe.NfseSubstituida = Texto(i, "NfseSubstituida");
  LerGrupoIdentificacaoRps(i, "IdentificacaoRps", NFSe.IdentificacaoRps);
  NFSe.DataEmissaoRps = LerDataEmissaoRps(i);
  NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, Texto(i, "NaturezaOperacao"));
  NFSe.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, Texto(i, "RegimeEspecialTributacao"));
  NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, Texto(i, "OptanteSimplesNacional"));
  NFSe.IncentivadorCultural = p.StrToSimNao(ok, Texto(i, "IncentivadorCultural"));
  NFSe.Competencia = LerCompetencia(i);
  NFSe.OutrasInformacoes = ComQuebras(Texto(i, "OutrasInformacoes"), FpQuebradeLinha);
  LerGrupoServico(i);
  NFSe.ValorCredito = Dinheiro(i, "ValorCredito");
  LerGrupoPrestadorServico(i);
  LerGrupoTomador(i);
  LerGrupoIntermediarioServico(i);
  LerGrupoOrgaoGerador(i);
  LerGrupoConstrucaoCivil(i);
}

// On this path DataEmissao is the date of the RPS itself and goes to NFSe.DataEmissao;
// DataEmissaoRps is not set. The provider comes from Prestador, from which only the identification
// is taken.
void TNFSeR_ABRASFv1::LerGrupoInfRps(No* n) {
  No* r = Filho(n, "InfRps");
  if (!r) return;
  auto& p = FpAOwner;
  bool ok = false;
  LerGrupoIdentificacaoRps(r, "IdentificacaoRps", NFSe.IdentificacaoRps);
  NFSe.DataEmissao = LerDataEmissao(r);
  NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, Texto(r, "NaturezaOperacao"));
  NFSe.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, Texto(r, "RegimeEspecialTributacao"));
  NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, Texto(r, "OptanteSimplesNacional"));
  NFSe.IncentivadorCultural = p.StrToSimNao(ok, Texto(r, "IncentivadorCultural"));
  NFSe.StatusRps = p.StrToStatusRPS(ok, Texto(r, "Status"));
  LerGrupoIdentificacaoRps(r, "RpsSubstituido", NFSe.RpsSubstituido);
  LerGrupoServico(r);
  LerGrupoPrestador(r);
  LerGrupoTomador(r);
  LerGrupoIntermediarioServico(r);
  LerGrupoConstrucaoCivil(r);
}

// Serves both the RPS's own identification and the one it replaces, hence the group name and
// destination as parameters. When the group is absent the destination is not touched.
void TNFSeR_ABRASFv1::LerGrupoIdentificacaoRps(No* n, const char* grupo, TIdentificacaoRps& d) {
  No* g = Filho(n, grupo);
  if (!g) return;
  bool ok = false;
  d.Numero = Texto(g, "Numero");
  d.Serie = Texto(g, "Serie");
  d.Tipo = FpAOwner.StrToTipoRPS(ok, Texto(g, "Tipo"));
}

void TNFSeR_ABRASFv1::LerGrupoServico(No* n) {
  No* g = Filho(n, "Servico");
  if (!g) return;
  auto& s = NFSe.Servico;
  LerGrupoValores(g);
  s.ItemListaServico = FormatarCodigoItemLido(Texto(g, "ItemListaServico"));
  s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
  s.CodigoCnae = Texto(g, "CodigoCnae");
  s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
  s.Discriminacao = ComQuebras(Texto(g, "Discriminacao"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(s.Discriminacao);
  s.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  if (s.CodigoMunicipio.empty()) s.CodigoMunicipio = Texto(g, "MunicipioPrestacaoServico");
  std::string uf, nome;
  // One municipality code serves both the place of service and the place where the tax is due, as
  // no separate element is read for the second. Campinas and SP give Campinas/SP in both texts.
  const int codigo = CodigoNumerico(s.CodigoMunicipio);
  BuscarMunicipioNoIni(codigo, uf, nome);
  s.MunicipioPrestacaoServico = nome + "/" + uf;
  s.MunicipioIncidencia = codigo;
  s.xMunicipioIncidencia = nome + "/" + uf;
  for (No* it : g->Childrens().FindAllAnyNs("ItensServico")) {
    auto& item = s.ItemServico.New();
    item.Descricao = Texto(it, "Descricao");
    item.Quantidade = dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(it, "Quantidade"), tcDe2));
    item.ValorUnitario =
        qv::data::ValorDoCampo(dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(it, "ValorUnitario"), tcDe4)),
                               "ValorUnitario");
  }
}

void TNFSeR_ABRASFv1::LerGrupoValores(No* n) {
  No* g = Filho(n, "Valores");
  if (!g) return;
  bool ok = false;
  auto& V = NFSe.Servico.Valores;
  V.ValorServicos = Dinheiro(g, "ValorServicos");
  V.ValorDeducoes = Dinheiro(g, "ValorDeducoes");
  V.ValorPis = Dinheiro(g, "ValorPis");
  V.ValorCofins = Dinheiro(g, "ValorCofins");
  V.ValorInss = Dinheiro(g, "ValorInss");
  V.ValorIr = Dinheiro(g, "ValorIr");
  V.ValorCsll = Dinheiro(g, "ValorCsll");
  V.ValorIss = Dinheiro(g, "ValorIss");
  V.OutrasRetencoes = Dinheiro(g, "OutrasRetencoes");
  V.BaseCalculo = Dinheiro(g, "BaseCalculo");
  V.ValorLiquidoNfse = Dinheiro(g, "ValorLiquidoNfse");
  V.ValorIssRetido = Dinheiro(g, "ValorIssRetido");
  V.DescontoCondicionado = Dinheiro(g, "DescontoCondicionado");
  V.DescontoIncondicionado = Dinheiro(g, "DescontoIncondicionado");
  V.IssRetido = FpAOwner.StrToSituacaoTributaria(ok, Texto(g, "IssRetido"));
  V.Aliquota = AjustarAliquota(dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(g, "Aliquota"), tcDe4)));
  V.RetencoesFederais = V.ValorPis + V.ValorCofins + V.ValorInss + V.ValorIr + V.ValorCsll;
  // When the file says the ISS is withheld but gives no withheld amount, the full ISS counts as
  // withheld. This must precede the net calculation, which subtracts it.
  if (V.ValorIssRetido == 0 && V.IssRetido == stRetencao) V.ValorIssRetido = V.ValorIss;
  // For services of 1000.00, PIS 6.50, COFINS 30.00, CSLL 10.00 and withheld ISS 50.00, the
  // federal part is 46.50 and the net is 903.50. ValorDeducoes takes no part in it.
  const auto liquido = V.ValorServicos - V.RetencoesFederais - V.OutrasRetencoes - V.ValorIssRetido -
                       V.DescontoIncondicionado - V.DescontoCondicionado;
  // The computed net is a ceiling: with 903.50 computed, a file value of 950.00 or zero becomes
  // 903.50, while 900.00 is kept.
  if (V.ValorLiquidoNfse == 0 || V.ValorLiquidoNfse > liquido) V.ValorLiquidoNfse = liquido;
  // Only the discounts reduce the total: 1000.00 with a 20.00 discount gives 980.00, whatever was
  // withheld.
  V.ValorTotalNotaFiscal = V.ValorServicos - V.DescontoCondicionado - V.DescontoIncondicionado;
}

void TNFSeR_ABRASFv1::LerGrupoIdentificacaoPrestador(No* n) {
  No* g = Filho(n, "IdentificacaoPrestador");
  // Without the inner group, the same elements are read from the provider group itself. The
  // document is looked for as a direct Cnpj, then as CpfCnpj/Cpf, then as CpfCnpj/Cnpj, and the
  // first non-empty text wins.
  if (!g) g = n;
  auto& id = NFSe.Prestador.IdentificacaoPrestador;
  std::string d = Texto(g, "Cnpj");
  if (d.empty()) d = Texto(Filho(g, "CpfCnpj"), "Cpf");
  if (d.empty()) d = Texto(Filho(g, "CpfCnpj"), "Cnpj");
  id.CpfCnpj = Documento14(d);
  id.InscricaoMunicipal = Texto(g, "InscricaoMunicipal");
}

void TNFSeR_ABRASFv1::LerGrupoPrestador(No* n) {
  if (No* g = Filho(n, "Prestador")) LerGrupoIdentificacaoPrestador(g);
}

void TNFSeR_ABRASFv1::LerGrupoPrestadorServico(No* n) {
  No* g = Filho(n, "PrestadorServico");
  if (!g) return;
  auto& p = NFSe.Prestador;
  LerGrupoIdentificacaoPrestador(g);
  p.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
  p.NomeFantasia = Texto(g, "NomeFantasia");
  LerEndereco(Filho(g, "Endereco"), p.Endereco, true);
  if (No* c = Filho(g, "Contato")) {
    p.Contato.Telefone = Texto(c, "Telefone");
    p.Contato.Email = Texto(c, "Email");
  }
}

// A null group leaves the address untouched, so callers may pass the result of Filho directly. The
// second element name given to umOuOutro counts only when the first one has no text.
void TNFSeR_ABRASFv1::LerEndereco(No* g, TEndereco& e, bool ComPais) {
  if (!g) return;
  const auto umOuOutro = [&](const char* a, const char* b) {
    std::string t = Texto(g, a);
    return t.empty() ? Texto(g, b) : t;
  };
  e.Endereco = umOuOutro("Endereco", "EnderecoDescricao");
  e.Numero = Texto(g, "Numero");
  e.Complemento = Texto(g, "Complemento");
  e.Bairro = Texto(g, "Bairro");
  e.CodigoMunicipio = umOuOutro("CodigoMunicipio", "Cidade");
  e.UF = umOuOutro("Uf", "Estado");
  std::string uf, nome;
  BuscarMunicipioNoIni(CodigoNumerico(e.CodigoMunicipio), uf, nome);
  e.xMunicipio = nome;
  if (e.UF.empty()) e.UF = uf;
  e.CEP = Texto(g, "Cep");
  // The customer's address passes false, so its CodigoPais is not assigned here.
  if (ComPais) e.CodigoPais = dfe::ParaInteiro(XmlBase::ObterConteudoTag(Filho(g, "CodigoPais"), tcInt));
}

void TNFSeR_ABRASFv1::LerGrupoTomador(No* n) {
  No* g = Filho(n, "TomadorServico");
  if (!g) g = Filho(n, "Tomador");
  if (!g) return;
  auto& t = NFSe.Tomador;
  if (No* id = Filho(g, "IdentificacaoTomador")) {
    t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj(id);
    t.IdentificacaoTomador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    t.IdentificacaoTomador.InscricaoEstadual = Texto(id, "InscricaoEstadual");
  }
  t.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
  LerEndereco(Filho(g, "Endereco"), t.Endereco, false);
  if (No* c = Filho(g, "Contato")) {
    t.Contato.Telefone = Texto(c, "Telefone");
    t.Contato.Email = Texto(c, "Email");
  }
}

void TNFSeR_ABRASFv1::LerGrupoIntermediarioServico(No* n) {
  No* g = Filho(n, "IntermediarioServico");
  if (!g) return;
  auto& i = NFSe.Intermediario;
  i.RazaoSocial = Texto(g, "RazaoSocial");
  i.Identificacao.CpfCnpj = CpfOuCnpj(g);
  i.Identificacao.InscricaoMunicipal = Texto(g, "InscricaoMunicipal");
}

void TNFSeR_ABRASFv1::LerGrupoOrgaoGerador(No* n) {
  No* g = Filho(n, "OrgaoGerador");
  if (!g) return;
  NFSe.OrgaoGerador.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  NFSe.OrgaoGerador.Uf = Texto(g, "Uf");
}

void TNFSeR_ABRASFv1::LerGrupoConstrucaoCivil(No* n) {
  // The element name comes from the public member GrupoConstrucaoCivil, which holds a pointer and
  // no copy, so the text it points to must still exist when the reading runs.
  No* g = Filho(n, GrupoConstrucaoCivil);
  if (!g) return;
  NFSe.ConstrucaoCivil.CodigoObra = Texto(g, "CodigoObra");
  NFSe.ConstrucaoCivil.Art = Texto(g, "Art");
}

// Accepts two spellings of the cancellation group and of its confirmation. Without a confirmation
// the function returns before touching the note, so the status stays as it was.
void TNFSeR_ABRASFv1::LerGrupoNfseCancelamento(No* n) {
  No* x = Filho(n, "NfseCancelamento");
  if (!x) x = Filho(n, "CancelamentoNfse");
  No* k = Filho(x, "Confirmacao");
  if (!k) k = Filho(x, "ConfirmacaoCancelamento");
  if (!k) return;
  auto& c = NFSe.NfseCancelamento;
  if (No* inf = Filho(Filho(k, "Pedido"), "InfPedidoCancelamento")) {
    if (No* id = Filho(inf, "IdentificacaoNfse")) {
      auto& i = c.Pedido.IdentificacaoNfse;
      i.Numero = Texto(id, "Numero");
      i.Cnpj = Texto(id, "Cnpj");
      i.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
      i.CodigoMunicipio = Texto(id, "CodigoMunicipio");
    }
    c.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
  }
  // The status starts as normal and turns to cancelled only with a date above zero; Sucesso is
  // stored but does not decide it.
  NFSe.SituacaoNfse = snNormal;
  if (No* f = Filho(k, "InfConfirmacaoCancelamento")) {
    c.Sucesso = dfe::ParaBooleano(XmlBase::ObterConteudoTag(Filho(f, "Sucesso"), tcBool));
    c.DataHora = LerDataHoraConfirmacao(f);
    if (c.DataHora > 0) NFSe.SituacaoNfse = snCancelado;
  }
  // Used when InfConfirmacaoCancelamento is absent or has no date: the date is then sought
  // directly under the confirmation group.
  if (c.DataHora <= 0) {
    c.DataHora = LerDataHoraCancelamento(k);
    if (c.DataHora > 0) NFSe.SituacaoNfse = snCancelado;
  }
}

void TNFSeR_ABRASFv1::LerGrupoNfseSubstituicao(No* n) {
  if (No* s = Filho(Filho(n, "NfseSubstituicao"), "SubstituicaoNfse")) NFSe.NfseSubstituidora = Texto(s, "NfseSubstituidora");
}

}  // namespace nfse::provider
