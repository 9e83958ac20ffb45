/*
 * Reads an ABRASF version 2 text, a returned note or an RPS, into NFSe. LerXml resets the note,
 * then LerXmlNfse or LerXmlRps walks the groups; both branches can reach
 * LerGrupoInfDeclaracaoPrestacaoServico, which reads the declaration common to the two. In a
 * returned note the same amount may appear in ValoresNfse, in Servico and in the declaration, so
 * many later reads fill a field only while it is zero or empty. CalcularDerivados then works out
 * withholdings, net and total from what was gathered. Changing the order of the group calls
 * changes which value wins.
 */
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using No = dfe::TXmlNode;

using abrasf::Filho;

using abrasf::CodigoNumerico;
using abrasf::SemAmp;
using abrasf::TrocarSemCaixa;

}  // namespace

TNFSeR_ABRASFv2::TNFSeR_ABRASFv2(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeRClass(AOwner, ANFSe) {}

TNFSeR_ABRASFv2::~TNFSeR_ABRASFv2() = default;

std::string TNFSeR_ABRASFv2::Texto(No* n, const char* nome) const {
  return dfe::ParaTexto(ObterConteudo(Filho(n, nome), tcStr));
}

qv::data::Currency TNFSeR_ABRASFv2::Dinheiro(No* n, const char* nome) const {
  return qv::data::ValorDoCampo(dfe::ParaDouble(ObterConteudo(Filho(n, nome), tcDe2)), nome);
}

double TNFSeR_ABRASFv2::Decimal4(No* n, const char* nome) const {
  return dfe::ParaDouble(ObterConteudo(Filho(n, nome), tcDe4));
}

int TNFSeR_ABRASFv2::Inteiro(No* n, const char* nome) const {
  return dfe::ParaInteiro(ObterConteudo(Filho(n, nome), tcInt));
}

std::string TNFSeR_ABRASFv2::SemQuebra(std::string t) const { return TrocarSemCaixa(t, FpQuebradeLinha, "\r\n"); }

bool TNFSeR_ABRASFv2::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  tpXML = TemInfNfse(Arquivo) ? txmlNFSe : txmlRPS;
  Document().Clear();
  // A text of blanks holds no document at all: it is refused like one without a root element.
  if (!Arquivo.empty()) Document().LoadFromXml(Arquivo);
  No* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  NFSe.Clear();
  // The rules that keep a value already read ("while still zero", "while still empty") start from nothing:
  // amounts, names and the link of an earlier reading into the same note must not survive.
  NFSe.Servico.Valores = TValores{};
  NFSe.ValoresNfse = TValoresNfse{};
  NFSe.Link.clear();
  NFSe.Prestador.RazaoSocial.clear();
  NFSe.Tomador.RazaoSocial.clear();
  NFSe.NfseCancelamento = TConfirmacaoCancelamento{};
  // LerGrupoInfNfse takes NumeroRps only while this number is empty, so a leftover number would
  // block it.
  NFSe.IdentificacaoRps = TIdentificacaoRps{};
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_ABRASFv2::LerXmlRps(No* raiz) {
  // Here stNenhum means not yet read: LerGrupoValores and LerServico take the IssRetido element
  // only while the field holds it, so an RPS must start from this value.
  NFSe.Servico.Valores.IssRetido = stNenhum;
  LerGrupoInfDeclaracaoPrestacaoServico(raiz);
  return true;
}

// A null root returns false, while a missing InfNfse is passed over and still gives true. The
// cancellation and substitution groups are siblings of Nfse and are read from the same base.
bool TNFSeR_ABRASFv2::LerXmlNfse(No* raiz) {
  if (!raiz) return false;
  No* base = raiz;
  if (No* tc = Filho(raiz, "tcCompNfse")) base = tc;
  No* nfse = Filho(base, "Nfse");
  LerGrupoInfNfse(nfse ? nfse : base);
  LerGrupoNfseCancelamento(base);
  LerGrupoNfseSubstituicao(base);
  LerCampoLink();
  return true;
}

dfe::TDateTime TNFSeR_ABRASFv2::LerDataHoraCancelamento(No* n) {
  return dfe::ParaDataHora(ObterConteudo(Filho(n, "DataHora"), tcDatHor));
}
dfe::TDateTime TNFSeR_ABRASFv2::LerDataHoraConfirmacao(No* n) {
  return dfe::ParaDataHora(ObterConteudo(Filho(n, "DataHora"), tcDatHor));
}
dfe::TDateTime TNFSeR_ABRASFv2::LerDataEmissao(No* n) {
  return dfe::ParaDataHora(ObterConteudo(Filho(n, "DataEmissao"), tcDatHor));
}
// Reads the same element name as LerDataEmissao, but from the RPS group handed in by LerGrupoRps,
// so the node passed in decides which date results.
dfe::TDateTime TNFSeR_ABRASFv2::LerDataEmissaoRps(No* n) {
  return dfe::ParaDataHora(ObterConteudo(Filho(n, "DataEmissao"), tcDatHor));
}
dfe::TDateTime TNFSeR_ABRASFv2::LerCompetencia(No* n) {
  return dfe::ParaDataHora(ObterConteudo(Filho(n, "Competencia"), tcDat));
}

void TNFSeR_ABRASFv2::LerGrupoInfNfse(No* n) {
  No* inf = Filho(n, "InfNfse");
  if (!inf) return;
  auto& p = FpAOwner;
  bool ok = false;
  const std::string& ident = p.ConfigGeral().Identificador;
  if (!ident.empty())
    if (auto* a = inf->Attributes().Items(ident)) NFSe.infNFSe.ID = std::string(qv::text::Apara(a->Content()));
  NFSe.Numero = Texto(inf, "Numero");
  NFSe.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
  NFSe.DataEmissao = LerDataEmissao(inf);
  NFSe.NfseSubstituida = Texto(inf, "NfseSubstituida");
  NFSe.OutrasInformacoes = SemQuebra(Texto(inf, "OutrasInformacoes"));
  NFSe.InformacoesComplementares = SemQuebra(Texto(inf, "InformacoesComplementares"));
  NFSe.Link = Texto(inf, "UrlNfse");
  NFSe.Competencia = LerCompetencia(inf);
  // Read before the service groups because it takes precedence: unless this gives stNenhum,
  // LerGrupoValores and LerServico do not use the IssRetido elements they would otherwise read.
  NFSe.Servico.Valores.IssRetido = p.StrToSituacaoTributaria(ok, Texto(inf, "IssRetido"));
  if (NFSe.Link.empty()) NFSe.Link = Texto(inf, "LinkNota");
  NFSe.Link = SemAmp(NFSe.Link);
  // Must come before LerGrupoServico: the non-zero taxes and rates stored here are the ones
  // LerGrupoValores then refuses to overwrite.
  LerGrupoValoresNfse(inf);
  NFSe.DescricaoCodigoTributacaoMunicipio = Texto(inf, "DescricaoCodigoTributacaoMunicípio");
  NFSe.ValorCredito = Dinheiro(inf, "ValorCredito");
  LerGrupoIdentificacaoRps(inf);
  LerGrupoServico(inf);
  LerGrupoTomador(inf);
  LerGrupoPrestadorServico(inf);
  // An address given directly under InfNfse replaces the one just read from PrestadorServico.
  LerGrupoEnderecoPrestador(inf, "EnderecoPrestadorServico");
  LerGrupoOrgaoGerador(inf);
  // Read after the direct groups, so customer and provider identification found in the declaration
  // replace those read above, while fields guarded by a zero or empty test keep the earlier value.
  LerGrupoDeclaracaoPrestacaoServico(inf);
  NFSe.ChaveAcesso = Texto(inf, "ChaveAcesso");
  // Last resort for the RPS number, tried after the identification group has been looked for under
  // InfNfse and under the declaration.
  if (NFSe.IdentificacaoRps.Numero.empty()) NFSe.IdentificacaoRps.Numero = Texto(inf, "NumeroRps");
}

void TNFSeR_ABRASFv2::LerGrupoValoresNfse(No* n) {
  No* g = Filho(n, "ValoresNfse");
  if (!g) return;
  auto& N = NFSe.ValoresNfse;
  auto& V = NFSe.Servico.Valores;
  N.BaseCalculo = Dinheiro(g, "BaseCalculo");
  N.Aliquota = AjustarAliquota(Decimal4(g, "Aliquota"));
  N.ValorIss = Dinheiro(g, "ValorIss");
  N.ValorLiquidoNfse = Dinheiro(g, "ValorLiquidoNfse");
  V.AliquotaIr = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaIr"), tcDe2));
  V.AliquotaInss = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaInss"), tcDe2));
  V.AliquotaPis = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaPis"), tcDe2));
  V.AliquotaCofins = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaCofins"), tcDe2));
  V.AliquotaCsll = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaCsll"), tcDe2));
  V.AliquotaCpp = dfe::ParaDouble(ObterConteudo(Filho(g, "AliquotaCpp"), tcDe2));
  V.ValorIr = Dinheiro(g, "ValorIr");
  V.ValorInss = Dinheiro(g, "ValorInss");
  V.ValorPis = Dinheiro(g, "ValorPis");
  V.ValorCofins = Dinheiro(g, "ValorCofins");
  V.ValorCsll = Dinheiro(g, "ValorCsll");
  V.ValorCpp = Dinheiro(g, "ValorCpp");
  // Copied so that the service amounts start from those of the issued note; the non-zero values in
  // ValoresNfse also tell LerGrupoValores not to take base and net from the Valores group.
  V.BaseCalculo = N.BaseCalculo;
  V.Aliquota = N.Aliquota;
  V.ValorIss = N.ValorIss;
  V.ValorLiquidoNfse = N.ValorLiquidoNfse;
  // Provisional: the net stands in for the service amount until LerGrupoValores reads
  // ValorServicos. With no Valores group it remains.
  V.ValorServicos = N.ValorLiquidoNfse;
}

void TNFSeR_ABRASFv2::LerGrupoValores(No* n) {
  No* g = Filho(n, "Valores");
  if (!g) return;
  auto& p = FpAOwner;
  auto& V = NFSe.Servico.Valores;
  auto& N = NFSe.ValoresNfse;
  bool ok = false;
  // Keeps an amount already read: with ValorIss 50.00 from ValoresNfse, a ValorIss of 48.00 in
  // this group is ignored. On the RPS path ValoresNfse is not read, so this group supplies the
  // amounts.
  const auto seZero = [&](qv::data::Currency& campo, const char* nome) {
    if (campo == 0) campo = Dinheiro(g, nome);
  };
  const auto aliqSeZero = [&](double& campo, const char* nome) {
    if (campo == 0) campo = dfe::ParaDouble(ObterConteudo(Filho(g, nome), tcDe2));
  };
  // Not guarded, so when the declaration brings a second Valores group its service amount replaces
  // the first one; a zero falls back to the net value held at that moment.
  V.ValorServicos = Dinheiro(g, "ValorServicos");
  if (V.ValorServicos == 0) V.ValorServicos = V.ValorLiquidoNfse;
  V.ValorDeducoes = Dinheiro(g, "ValorDeducoes");
  aliqSeZero(V.AliquotaPis, "AliquotaPis");
  aliqSeZero(V.AliquotaCofins, "AliquotaCofins");
  aliqSeZero(V.AliquotaInss, "AliquotaInss");
  aliqSeZero(V.AliquotaIr, "AliquotaIr");
  aliqSeZero(V.AliquotaCsll, "AliquotaCsll");
  aliqSeZero(V.AliquotaCpp, "AliquotaCpp");
  V.RetidoPis = p.StrToSimNao(ok, Texto(g, "RetidoPis"));
  V.RetidoCofins = p.StrToSimNao(ok, Texto(g, "RetidoCofins"));
  V.RetidoInss = p.StrToSimNao(ok, Texto(g, "RetidoInss"));
  V.RetidoIr = p.StrToSimNao(ok, Texto(g, "RetidoIr"));
  V.RetidoCsll = p.StrToSimNao(ok, Texto(g, "RetidoCsll"));
  V.RetidoCpp = p.StrToSimNao(ok, Texto(g, "RetidoCpp"));
  seZero(V.ValorPis, "ValorPis");
  seZero(V.ValorCofins, "ValorCofins");
  seZero(V.ValorInss, "ValorInss");
  seZero(V.ValorIr, "ValorIr");
  seZero(V.ValorCsll, "ValorCsll");
  seZero(V.ValorIss, "ValorIss");
  seZero(V.ValorCpp, "ValorCpp");
  V.OutrasRetencoes = Dinheiro(g, "OutrasRetencoes");
  V.ValorTotalTributos = Dinheiro(g, "ValorTotTributos");
  // Tests ValoresNfse and not the service field: a zero there means no base has been taken yet,
  // and the value read here goes into both places.
  if (N.BaseCalculo == 0) {
    V.BaseCalculo = Dinheiro(g, "BaseCalculo");
    N.BaseCalculo = V.BaseCalculo;
  }
  if (N.ValorIss == 0) N.ValorIss = V.ValorIss;
  if (V.Aliquota == 0) V.Aliquota = Decimal4(g, "Aliquota");
  V.Aliquota = AjustarAliquota(V.Aliquota);
  if (N.ValorLiquidoNfse == 0) {
    V.ValorLiquidoNfse = Dinheiro(g, "ValorLiquidoNfse");
    N.ValorLiquidoNfse = V.ValorLiquidoNfse;
  }
  V.DescontoCondicionado = Dinheiro(g, "DescontoCondicionado");
  V.DescontoIncondicionado = Dinheiro(g, "DescontoIncondicionado");
  if (V.IssRetido == stNenhum) V.IssRetido = p.StrToSituacaoTributaria(ok, Texto(g, "IssRetido"));
  seZero(V.ValorTaxaTurismo, "ValorTTS");
}

// Needs the final amounts, discounts and IssRetido, so it runs after they are read. It may run
// several times for one note, once per service block and once per listed service; a repeated call
// can lower a net already stored but replaces it with a higher one only when it is zero.
void TNFSeR_ABRASFv2::CalcularDerivados(bool ComTaxaTurismo) {
  auto& V = NFSe.Servico.Valores;
  // The withheld amount is rebuilt from the flag on each call: ISS of 50.00 counts as 50.00 when
  // IssRetido is stRetencao and as zero otherwise. No withheld amount is read from the file.
  V.ValorIssRetido = V.IssRetido == stRetencao ? V.ValorIss : qv::data::Currency{};
  V.RetencoesFederais = V.ValorPis + V.ValorCofins + V.ValorInss + V.ValorIr + V.ValorCsll + V.ValorCpp;
  const auto liquido = V.ValorServicos - V.RetencoesFederais - V.OutrasRetencoes - V.ValorIssRetido -
                       V.DescontoIncondicionado - V.DescontoCondicionado;
  // With services of 1000.00, federal withholdings of 46.50 and withheld ISS of 50.00 the computed
  // net is 903.50; it replaces a stored net of zero or of 1000.00, but a lower one such as 900.00
  // stays.
  if (V.ValorLiquidoNfse == 0 || V.ValorLiquidoNfse > liquido) V.ValorLiquidoNfse = liquido;
  V.ValorTotalNotaFiscal = V.ValorServicos - V.DescontoCondicionado - V.DescontoIncondicionado;
  // The tourism tax raises the total and not the net: 1000.00 in services and 12.00 of tax give a
  // total of 1012.00.
  if (ComTaxaTurismo) V.ValorTotalNotaFiscal += V.ValorTaxaTurismo;
}

void TNFSeR_ABRASFv2::LerGrupoServico(No* n) {
  No* g = Filho(n, "Servico");
  if (!g) return;
  if (No* tc = Filho(g, "tcDadosServico")) g = tc;
  std::string item = Texto(g, "ItemListaServico");
  if (item.empty()) item = qv::text::SoDigitos(Texto(g, "CodigoTributacaoMunicipio"));
  std::string municipio = Texto(g, "CodigoMunicipio");
  if (municipio.empty()) municipio = Texto(g, "MunicipioPrestacaoServico");
  LerServico(g, item, municipio, Inteiro(g, "MunicipioIncidencia"), true);
}

// The caller settles the item and municipality codes beforehand, with whatever fallbacks it needs;
// the remaining fields come from g. LerGrupoValores goes first and CalcularDerivados last, since
// the derived amounts need both the values and the final IssRetido.
void TNFSeR_ABRASFv2::LerServico(No* g, const std::string& Item, const std::string& CodigoMunicipio,
                                 int MunicipioIncidencia, bool ComTaxaTurismo) {
  auto& p = FpAOwner;
  auto& s = NFSe.Servico;
  bool ok = false;
  LerGrupoValores(g);
  const std::string resp = Texto(g, "ResponsavelRetencao");
  s.ResponsavelRetencao = resp.empty() ? rtNenhum : p.StrToResponsavelRetencao(ok, resp);
  s.ItemListaServico = FormatarCodigoItemLido(Item);
  s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
  s.CodigoCnae = Texto(g, "CodigoCnae");
  s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
  s.CodigoNBS = Texto(g, "CodigoNbs");
  s.Discriminacao = SemQuebra(Texto(g, "Discriminacao"));
  ExtrairItensDaDiscriminacao(s.Discriminacao);
  s.CodigoMunicipio = CodigoMunicipio;
  std::string uf, nome;
  BuscarMunicipioNoIni(CodigoNumerico(s.CodigoMunicipio), uf, nome);
  // Must be built before the next lookup, which reuses uf and nome for the municipality of
  // incidence.
  s.MunicipioPrestacaoServico = nome + "/" + uf;
  s.CodigoPais = Inteiro(g, "CodigoPais");
  s.ExigibilidadeISS = p.StrToExigibilidadeISS(ok, Texto(g, "ExigibilidadeISS"));
  s.IdentifNaoExigibilidade = Texto(g, "IdentifNaoExigibilidade");
  s.MunicipioIncidencia = MunicipioIncidencia;
  BuscarMunicipioNoIni(s.MunicipioIncidencia, uf, nome);
  s.xMunicipioIncidencia = nome + "/" + uf;
  s.NumeroProcesso = Texto(g, "NumeroProcesso");
  // Last place IssRetido is looked for, directly in the service group, just before the withheld
  // amount is derived from it.
  if (s.Valores.IssRetido == stNenhum) s.Valores.IssRetido = p.StrToSituacaoTributaria(ok, Texto(g, "IssRetido"));
  CalcularDerivados(ComTaxaTurismo);
}

void TNFSeR_ABRASFv2::LerGrupoListaServicos(No* n) {
  if (No* g = Filho(n, "ListaServicos")) LerListaServicos(g);
}

void TNFSeR_ABRASFv2::LerListaServicos(No* n) {
  if (!n) return;
  auto& p = FpAOwner;
  auto& s = NFSe.Servico;
  bool ok = false;
  // Every Servico element adds an item, while the fields of the note's own service are overwritten
  // on each turn, so with several services the last one decides municipality, tax code, process
  // number and IssRetido.
  for (No* serv : n->Childrens().FindAllAnyNs("Servico")) {
    auto& it = s.ItemServico.New();
    // No quantity is read in this list, so it is one and the item total equals the service amount:
    // 1 x 250.00 gives 250.00.
    it.Quantidade = 1;
    if (No* v = Filho(serv, "Valores")) {
      it.ValorUnitario = Dinheiro(v, "ValorServicos");
      it.ValorDeducoes = Dinheiro(v, "ValorDeducoes");
      it.ValorISS = Dinheiro(v, "ValorIss");
      it.Aliquota = AjustarAliquota(Decimal4(v, "Aliquota"));
      it.BaseCalculo = Dinheiro(v, "BaseCalculo");
      it.ValorTotal = it.ValorUnitario * qv::data::Currency::FromDouble(it.Quantidade);
    }
    it.ItemListaServico = FormatarCodigoItemLido(Texto(serv, "ItemListaServico"));
    it.CodigoCnae = Texto(serv, "CodigoCnae");
    it.Descricao = SemQuebra(Texto(serv, "Discriminacao"));
    s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
    s.CodigoTributacaoMunicipio = Texto(serv, "CodigoTributacaoMunicipio");
    s.CodigoNBS = Texto(serv, "CodigoNbs");
    s.CodigoMunicipio = Texto(serv, "CodigoMunicipio");
    s.CodigoPais = Inteiro(serv, "CodigoPais");
    s.ExigibilidadeISS = p.StrToExigibilidadeISS(ok, Texto(serv, "ExigibilidadeISS"));
    s.MunicipioIncidencia = Inteiro(serv, "MunicipioIncidencia");
    s.NumeroProcesso = Texto(serv, "NumeroProcesso");
    s.InfAdicional = Texto(serv, "InfAdicional");
    s.Valores.IssRetido = p.StrToSituacaoTributaria(ok, Texto(serv, "IssRetido"));
    CalcularDerivados(false);
  }
}

void TNFSeR_ABRASFv2::LerGrupoDeclaracaoPrestacaoServico(No* n) {
  No* g = Filho(n, "DeclaracaoPrestacaoServico");
  // When the declaration group is absent, the Rps group directly under the same node serves in its
  // place.
  if (!g) g = Filho(n, "Rps");
  if (g) LerGrupoInfDeclaracaoPrestacaoServico(g);
}

void TNFSeR_ABRASFv2::LerGrupoInfDeclaracaoPrestacaoServico(No* n) {
  if (!n) return;
  No* g = Filho(n, "InfDeclaracaoPrestacaoServico");
  // The elements may also sit directly in the group received, which is then read as the
  // declaration itself.
  if (!g) g = n;
  auto& p = FpAOwner;
  bool ok = false;
  LerGrupoRps(g);
  // A period already taken from InfNfse is kept.
  if (NFSe.Competencia == 0) NFSe.Competencia = LerCompetencia(g);
  // The list goes before the single Servico group, so where both exist the latter has the final
  // say on the municipality, tax code and process number.
  LerGrupoListaServicos(g);
  LerGrupoServico(g);
  LerGrupoPrestador(g);
  LerGrupoTomador(g);
  LerGrupoIntermediario(g);
  LerGrupoConstrucaoCivil(g);
  NFSe.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, Texto(g, "RegimeEspecialTributacao"));
  const std::string natureza = Texto(g, "NaturezaOperacao");
  NFSe.NaturezaOperacao = natureza.empty() ? noNenhum : NFSeXConversao::StrToNaturezaOperacao(ok, natureza);
  NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, Texto(g, "OptanteSimplesNacional"));
  NFSe.IncentivadorCultural = p.StrToSimNao(ok, Texto(g, "IncentivoFiscal"));
  NFSe.DataPagamento = dfe::ParaDataHora(ObterConteudo(Filho(g, "DataPagamento"), tcDat));
  // Text already taken from InfNfse is kept. An escaped br mark becomes a semicolon before
  // SemQuebra runs, so where the configured break is a semicolon, a text made of A, the mark and B
  // ends as A, CR LF, B.
  const auto informacao = [&](std::string& campo, const char* nome) {
    if (!campo.empty()) return;
    std::string t = Texto(g, nome);
    qv::text::TrocaTodos(t, "&lt;br&gt;", ";");
    campo = SemQuebra(t);
  };
  informacao(NFSe.InformacoesComplementares, "InformacoesComplementares");
  informacao(NFSe.OutrasInformacoes, "OutrasInformacoes");
}

void TNFSeR_ABRASFv2::LerGrupoRps(No* n) {
  // Identification, date and status may sit in an inner Rps group or directly in the node
  // received.
  No* g = Filho(n, "Rps");
  if (!g) g = n;
  bool ok = false;
  LerGrupoIdentificacaoRps(g);
  NFSe.DataEmissaoRps = LerDataEmissaoRps(g);
  NFSe.StatusRps = FpAOwner.StrToStatusRPS(ok, Texto(g, "Status"));
  // A cancelled RPS marks the note as cancelled; LerGrupoNfseCancelamento looks at StatusRps again
  // because it resets the status.
  if (NFSe.StatusRps == srCancelado) NFSe.SituacaoNfse = snCancelado;
  LerGrupoRpsSubstituido(g);
}

void TNFSeR_ABRASFv2::LerGrupoIdentificacaoRps(No* n) {
  No* g = Filho(n, "IdentificacaoRps");
  if (!g) return;
  bool ok = false;
  NFSe.IdentificacaoRps.Numero = Texto(g, "Numero");
  NFSe.IdentificacaoRps.Serie = Texto(g, "Serie");
  NFSe.IdentificacaoRps.Tipo = FpAOwner.StrToTipoRPS(ok, Texto(g, "Tipo"));
}

void TNFSeR_ABRASFv2::LerGrupoRpsSubstituido(No* n) {
  No* g = Filho(n, "RpsSubstituido");
  if (!g) return;
  bool ok = false;
  NFSe.RpsSubstituido.Numero = Texto(g, "Numero");
  NFSe.RpsSubstituido.Serie = Texto(g, "Serie");
  NFSe.RpsSubstituido.Tipo = FpAOwner.StrToTipoRPS(ok, Texto(g, "Tipo"));
}

namespace {

// CPF or CNPJ under a CpfCnpj group: the CPF first, then the CNPJ.
std::string CpfCnpjDe(const dfe::TXmlReader& r, No* n) {
  // The document is returned as read, with no padding to 14 places.
  No* g = Filho(n, "CpfCnpj");
  std::string d = dfe::ParaTexto(r.ObterConteudo(Filho(g, "Cpf"), tcStr));
  if (d.empty()) d = dfe::ParaTexto(r.ObterConteudo(Filho(g, "Cnpj"), tcStr));
  return d;
}

}  // namespace

void TNFSeR_ABRASFv2::LerGrupoPrestador(No* n) { LerGrupoIdentificacaoPrestador(Filho(n, "Prestador")); }

void TNFSeR_ABRASFv2::LerGrupoIdentificacaoPrestador(No* n) {
  if (!n) return;
  auto& p = NFSe.Prestador;
  No* id = Filho(n, "IdentificacaoPrestador");
  No* g = id ? id : n;
  p.IdentificacaoPrestador.CpfCnpj = Texto(g, "Cnpj");
  if (p.IdentificacaoPrestador.CpfCnpj.empty()) p.IdentificacaoPrestador.CpfCnpj = CpfCnpjDe(*this, g);
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(g, "InscricaoMunicipal");
  // The name is taken here only from a provider group without an identification group, and only
  // while empty, so the declaration does not replace the name read from PrestadorServico.
  if (!id && p.RazaoSocial.empty()) p.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
}

void TNFSeR_ABRASFv2::LerGrupoPrestadorServico(No* n) {
  No* g = Filho(n, "PrestadorServico");
  if (!g) g = Filho(n, "Prestador");
  if (!g) return;
  LerGrupoIdentificacaoPrestador(g);
  NFSe.Prestador.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
  NFSe.Prestador.NomeFantasia = Texto(g, "NomeFantasia");
  LerGrupoEnderecoPrestador(g, "Endereco");
  LerGrupoContatoPrestador(g);
}

void TNFSeR_ABRASFv2::LerGrupoEnderecoPrestador(No* n, const std::string& NomeElemento) {
  No* g = Filho(n, NomeElemento.c_str());
  if (!g) return;
  LerEndereco(g, NFSe.Prestador.Endereco);
  // LerEndereco does not read the country, so it is added here; the customer's country comes from
  // EnderecoExterior instead.
  NFSe.Prestador.Endereco.CodigoPais = Inteiro(g, "CodigoPais");
}

// Has no test for a null group, so callers check it first. A state given in the file wins; the one
// found by municipality code only fills an empty field.
void TNFSeR_ABRASFv2::LerEndereco(No* g, TEndereco& e) {
  e.Endereco = Texto(g, "Endereco");
  if (e.Endereco.empty()) e.Endereco = Texto(g, "Logradouro");
  e.Numero = Texto(g, "Numero");
  e.Complemento = Texto(g, "Complemento");
  e.Bairro = Texto(g, "Bairro");
  e.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  e.UF = Texto(g, "Uf");
  e.CEP = Texto(g, "Cep");
  std::string uf;
  BuscarMunicipioNoIni(CodigoNumerico(e.CodigoMunicipio), uf, e.xMunicipio);
  if (e.UF.empty()) e.UF = uf;
}

void TNFSeR_ABRASFv2::LerGrupoContatoPrestador(No* n) {
  No* g = Filho(n, "Contato");
  if (!g) return;
  NFSe.Prestador.Contato.Telefone = Texto(g, "Telefone");
  NFSe.Prestador.Contato.Email = Texto(g, "Email");
}

void TNFSeR_ABRASFv2::LerGrupoTomador(No* n) {
  No* g = Filho(n, "TomadorServico");
  if (!g) g = Filho(n, "Tomador");
  if (!g) return;
  NFSe.Tomador.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
  NFSe.Tomador.IdentificacaoTomador.Nif = Texto(g, "NifTomador");
  LerGrupoIdentificacaoTomador(g);
  LerGrupoEnderecoTomador(g);
  LerGrupoContatoTomador(g);
}

void TNFSeR_ABRASFv2::LerGrupoIdentificacaoTomador(No* n) {
  No* g = Filho(n, "IdentificacaoTomador");
  if (!g) return;
  auto& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = CpfCnpjDe(*this, g);
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(g, "InscricaoMunicipal");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(g, "InscricaoEstadual");
  if (t.RazaoSocial.empty()) t.RazaoSocial = SemAmp(Texto(g, "RazaoSocial"));
  // Address and contact nested in the identification group are read first; LerGrupoTomador then
  // reads those beside it, which replace them when present.
  LerGrupoEnderecoTomador(g);
  LerGrupoContatoTomador(g);
}

void TNFSeR_ABRASFv2::LerGrupoEnderecoTomador(No* n) {
  auto& e = NFSe.Tomador.Endereco;
  if (No* g = Filho(n, "Endereco")) LerEndereco(g, e);
  // Comes after the domestic address so that it can override it: a full foreign address replaces
  // only the street field, and an empty one leaves that alone.
  if (No* g = Filho(n, "EnderecoExterior")) {
    const std::string completo = Texto(g, "EnderecoCompletoExterior");
    if (!completo.empty()) e.Endereco = completo;
    e.CodigoPais = Inteiro(g, "CodigoPais");
    // Runs after the state has been read: a code such as 100 sets the state to EX, while 1058 and
    // zero leave it as it was.
    if (e.CodigoPais != 1058 && e.CodigoPais > 0) e.UF = "EX";
  }
}

void TNFSeR_ABRASFv2::LerGrupoContatoTomador(No* n) {
  No* g = Filho(n, "Contato");
  if (!g) return;
  NFSe.Tomador.Contato.Telefone = Texto(g, "Telefone");
  NFSe.Tomador.Contato.Email = Texto(g, "Email");
}

void TNFSeR_ABRASFv2::LerGrupoIntermediario(No* n) {
  No* g = Filho(n, "Intermediario");
  if (!g) return;
  auto& i = NFSe.Intermediario;
  if (No* id = Filho(g, "IdentificacaoIntermediario")) {
    i.Identificacao.CpfCnpj = CpfCnpjDe(*this, id);
    i.Identificacao.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
  }
  i.RazaoSocial = Texto(g, "RazaoSocial");
  i.CodigoMunicipio = Texto(g, "CodigoMunicipio");
}

void TNFSeR_ABRASFv2::LerGrupoOrgaoGerador(No* n) {
  No* g = Filho(n, "OrgaoGerador");
  if (!g) return;
  NFSe.OrgaoGerador.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  NFSe.OrgaoGerador.Uf = Texto(g, "Uf");
}

void TNFSeR_ABRASFv2::LerGrupoConstrucaoCivil(No* n) {
  No* g = Filho(n, "ConstrucaoCivil");
  if (!g) return;
  NFSe.ConstrucaoCivil.CodigoObra = Texto(g, "CodigoObra");
  NFSe.ConstrucaoCivil.Art = Texto(g, "Art");
}

void TNFSeR_ABRASFv2::LerGrupoNfseCancelamento(No* n) {
  No* canc = Filho(n, "NfseCancelamento");
  No* conf = Filho(canc, "Confirmacao");
  if (!conf) return;
  auto& c = NFSe.NfseCancelamento;
  if (No* inf = Filho(Filho(conf, "Pedido"), "InfPedidoCancelamento")) {
    if (No* id = Filho(inf, "IdentificacaoNfse")) {
      auto& i = c.Pedido.IdentificacaoNfse;
      i.Numero = Texto(id, "Numero");
      i.Cnpj = Texto(id, "Cnpj");
      if (i.Cnpj.empty()) i.Cnpj = CpfCnpjDe(*this, id);
      i.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
      i.CodigoMunicipio = Texto(id, "CodigoMunicipio");
    }
    c.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
  }
  // Resets a cancelled status that LerGrupoRps may have set; the test of StatusRps at the end
  // restores it.
  NFSe.SituacaoNfse = snNormal;
  if (No* inf = Filho(conf, "InfConfirmacaoCancelamento")) {
    c.Sucesso = dfe::ParaBooleano(ObterConteudo(Filho(inf, "Sucesso"), tcBool));
    c.DataHora = LerDataHoraConfirmacao(inf);
    if (c.DataHora > 0) NFSe.SituacaoNfse = snCancelado;
  }
  c.DataHora = LerDataHoraCancelamento(conf);
  // Either a date in the confirmation group or a cancelled RPS is enough; a cancelled status set
  // from InfConfirmacaoCancelamento is not undone here.
  if (c.DataHora > 0 || NFSe.StatusRps == srCancelado) NFSe.SituacaoNfse = snCancelado;
}

void TNFSeR_ABRASFv2::LerGrupoNfseSubstituicao(No* n) {
  // Both nested groups have to be present; otherwise NfseSubstituidora is not touched.
  No* g = Filho(Filho(n, "NfseSubstituicao"), "SubstituicaoNfse");
  if (g) NFSe.NfseSubstituidora = Texto(g, "NfseSubstituidora");
}

}  // namespace nfse::provider
