// NFSeBrasil: an RPS close to the version 1 layout in a batch of the system's own, on an RPC/encoded SOAP
// service of one address. Every request is one typed argument (the batch, or a bare protocol or number)
// under a tm_lote_rps_service operation, followed by the municipality, the provider's CNPJ and the access
// key; no certificate, nothing signed. The answers are the system's own lower-case elements
// (RespostaLoteRps, status, protocolo, erros/erro, avisos/aviso, notas/nota/xml); its notes use their own
// names, day-first dates and amounts in Brazilian notation. A test send is offered.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/data/Variant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace nfse::provider::unidades {

namespace {

using No = dfe::TXmlNode;
using abrasf::Filho;
using abrasf::TextoDe;
using enum TServicoWS;

// A macro, because adjacent string literals join at compile time while a constexpr string_view
// cannot be pasted into one. It is undefined right after its only use.
#define QV_NFSEBRASIL_XSI "http://www.w3.org/2001/XMLSchema-instance"
// The "urn" prefix has to match Prefixo in kFormaNFSeBrasil, and "xsi" is what the xsi:type
// attributes of kTexto and DadosUsuario rely on; without the declaration the request would use an
// unbound prefix.
constexpr std::string_view kEnvelope = "xmlns:urn=\"urn:loterpswsdl\" xmlns:xsi=\"" QV_NFSEBRASIL_XSI "\"";
#undef QV_NFSEBRASIL_XSI
constexpr std::string_view kCodificacao = "soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"";
// Element name and type attribute in one string, used as Dados by the two batch operations. The
// queries and the cancellation give a bare name such as "protocolo".
constexpr std::string_view kTexto = "xml xsi:type=\"xsd:string\"";

// Fills in the encoding and envelope attributes, which are the same for every operation, so that a
// row states just what differs. The arguments are views and must point at storage that outlives
// the table, as string literals do.
constexpr TOperacaoUnidade Operacao(TServicoWS s, std::string_view elemento, std::string_view acao,
                                    std::string_view resposta, std::string_view dados) {
  return {.Servico = s, .Elemento = elemento, .Acao = acao, .Resposta = resposta, .Dados = dados,
          .NoElemento = kCodificacao, .NoEnvelope = kEnvelope};
}

// The test send's request element is named apart from its SOAPAction's method.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesNFSeBrasil{{
    Operacao(Recepcionar, "nfse:tm_lote_rps_service.importarLoteRPS", "importarLoteRPS", "RespostaLoteRps", kTexto),
    Operacao(TesteEnvio, "nfse:tm_lote_rps_service.testarLoteRPSRequest", "testarLoteRPS", "RespostaLoteRps", kTexto),
    Operacao(ConsultarLote, "nfse:tm_lote_rps_service.consultarLoteRPS", "consultarLoteRPS", "", "protocolo"),
    Operacao(ConsultarNFSePorRps, "nfse:tm_lote_rps_service.consultarRPS", "consultarRPS", "", "numeroRPS"),
    Operacao(ConsultarNFSe, "nfse:tm_lote_rps_service.consultarNFSE", "consultarNFSE", "ConsultarNfseResposta",
             "numeroNFSE"),
    Operacao(Cancelar, "nfse:tm_lote_rps_service.cancelarNFSE", "cancelarNFSE", "ConsultarNfseResposta",
             "numeroNFSE"),
}};

// Every argument escaped whole, so that an "&" of the batch or a protocol with markup reaches the service
// as the text it was.
const TFormaEnvio kFormaNFSeBrasil{.Forma = TFormaCorpo::MensagemEscapada,
                                   .TagRetorno = "return",
                                   .Operacoes = kOperacoesNFSeBrasil,
                                   .Prefixo = "urn",
                                   .NameSpace = {"urn:loterpswsdl", "urn:loterpswsdl"},
                                   .BaseAcao = {"urn:loterpswsdl#tm_lote_rps_service.",
                                                "urn:loterpswsdl#tm_lote_rps_service."}};

// The municipality, the provider's CNPJ and the access key in lower case after every argument.
std::string DadosUsuario(TMotorNFSeX& c) {
  const auto& g = c.Configuracoes().Geral();
  // A copy, so that lowering the case leaves the configured key as it was typed.
  std::string chave = g.Emitente.WSChaveAcesso;
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // byte above 127 would give as a plain char.
  std::transform(chave.begin(), chave.end(), chave.begin(), [](unsigned char ch) { return std::tolower(ch); });
  // The CNPJ is cut to its digits, "12.345.678/0001-95" becoming "12345678000195". Only the key is
  // free text, so only the key needs escaping.
  return "<codMunicipio xsi:type=\"xsd:string\">" + std::to_string(g.CodigoMunicipio()) +
         "</codMunicipio><cnpjPrestador xsi:type=\"xsd:string\">" + qv::text::SoDigitos(g.Emitente.CNPJ) +
         "</cnpjPrestador><hashValidador xsi:type=\"xsd:string\">" + qv::text::EscapaHtml(chave) + "</hashValidador>";
}

// An ampersand of the escaped document ("&amp;amp;") is an ampersand: decoded once with the rest, then
// escaped again with every other ampersand left, so that the answer loads and reads "Silva & Filhos". The
// currency sign and stray CDATA ends go.
std::string FiltroNFSeBrasil(std::string Xml) {
  // Must come before the decoding. "Silva &amp;amp; Filhos" becomes "Silva &amp; Filhos" here,
  // "Silva & Filhos" once decoded, and "Silva &amp; Filhos" again at the end. Without this step
  // the last one would yield "&amp;amp;" and the name would read with a stray "amp;".
  qv::text::TrocaTodos(Xml, "&amp;amp;", "&amp;");
  // Decoding goes first of the clean-up steps: until then the inner document is escaped text, with
  // no tags for the later ones to find.
  Xml = SemDeclaracoesIguais(SemDeclaracoesIguais(DecodificadoEmUtf8(std::move(Xml))));
  Xml = XmlBase::RemoverCDATA(Xml);
  Xml = XmlBase::RemoverEspacosEntreTags(Xml);
  Xml = XmlBase::RemoverPrefixosDesnecessarios(Xml);
  Xml = XmlBase::RemoverCaracteresDesnecessarios(Xml);
  // Works on the whole answer, so the sign also goes from descriptions, not just from amounts.
  qv::text::TrocaTodos(Xml, "R$", "");
  // Only valid after the decoding, which would otherwise undo it. A bare "&" left in the text
  // would keep the answer from loading as XML.
  qv::text::TrocaTodos(Xml, "&", "&amp;");
  qv::text::TrocaTodos(Xml, "]]", "");
  return Xml;
}

// ---- Writer ----------------------------------------------------------------------------------------------

void Por(No& pai, std::unique_ptr<No> filho) {
  // A null child is skipped, which lets a group builder return nullptr for "leave this out"
  // without each caller testing it. Otherwise ownership passes to the parent.
  if (filho) pai.AppendChild(std::move(filho));
}

// Keeps the version 1 writer's InfRps and replaces the parts where this layout differs: the Id,
// the service group, and the taker with its address. The children appear in the order of the Por
// calls, so moving a call moves the element.
class TEscritorNFSeBrasil : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

  bool GerarXml() override {
    // Alerts and document are emptied first, so the same writer can generate more than once
    // without mixing in the previous result.
    ListaDeAlertas.clear();
    // Read from the configuration on every run, so a line break changed after the writer was
    // created still counts.
    Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
    Document().Clear();
    auto raiz = CriarElemento("Rps");
    Por(*raiz, GerarGrupoInfRps());
    Document().SetRoot(std::move(raiz));
    return true;
  }

 protected:
  // The bare number, without series or type, so Ids within a batch are distinct only as long as
  // the numbers are.
  void MontarIdRps() override { NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero; }

  No GerarGrupoServico() override {
    auto no = CriarElemento("Servico");
    const auto& s = NFSe.Servico;
    Por(*no, GerarGrupoValores());
    Por(*no, Campo("#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
                   "Código de tributação pelo ISSQN do município"));
    Por(*no, Campo("#30", "CodigoCnae", 1, 7, 1, qv::text::SoDigitos(s.CodigoCnae),
                   "Classificação Nacional de Atividades Econômicas"));
    // A ";" typed in the description marks a line break: with "|" configured, "Pintura;Frete" is
    // sent as "Pintura|Frete". The reader turns the configured mark back into a real line break.
    Por(*no, Campo("#32", "Discriminacao", 1, 2000, 1,
                   abrasf::TrocarSemCaixa(s.Discriminacao, ";", FpAOwner.ConfigGeral().QuebradeLinha),
                   "Discriminação do Serviço"));
    Por(*no, GerarCampoCodigoMunicipio());
    return no;
  }

  // The taker's phone and e-mail loose in Tomador, after its address.
  No GerarGrupoTomador() override {
    const auto& t = NFSe.Tomador;
    // The taker is left out only when all five are empty; a lone e-mail is enough to write the
    // group.
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
      return nullptr;
    auto no = CriarElemento("Tomador");
    // A taker abroad (UF "EX") gets no identification group. For the others either the CPF/CNPJ or
    // the municipal registration is enough to produce it.
    if (t.Endereco.UF != "EX" &&
        (!t.IdentificacaoTomador.CpfCnpj.empty() || !t.IdentificacaoTomador.InscricaoMunicipal.empty()))
      Por(*no, GerarGrupoIdentificacaoTomador());
    Por(*no, Campo("#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome"));
    Por(*no, GerarGrupoEnderecoTomador());
    // E-mail comes before the phone, against the order of their field numbers.
    Por(*no, Campo("#47", "Email", 1, 80, 1, t.Contato.Email, "E-mail"));
    // "(11) 3333-4444" is sent as "1133334444", ten characters against the limit of eleven.
    Por(*no, Campo("#46", "Telefone", 1, 11, 1, qv::text::SoDigitos(t.Contato.Telefone), "Telefone"));
    return no;
  }

  // The municipality code as stored and no country.
  No GerarGrupoEnderecoTomador() override {
    const auto& e = NFSe.Tomador.Endereco;
    // The complement is not tested, so an address holding nothing else is left out.
    if (e.Endereco.empty() && e.Numero.empty() && e.Bairro.empty() && e.CodigoMunicipio.empty() && e.UF.empty() &&
        e.CEP.empty())
      return nullptr;
    auto no = CriarElemento("Endereco");
    Por(*no, Campo("#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro"));
    Por(*no, Campo("#40", "Numero", 1, 10, 0, e.Numero, "Número do Logradouro"));
    Por(*no, Campo("#41", "Complemento", 1, 60, 1, e.Complemento, "Complemento"));
    Por(*no, Campo("#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro"));
    Por(*no, Campo("#43", "CodigoMunicipio", 1, 7, 0, e.CodigoMunicipio, "Código IBGE do município"));
    Por(*no, Campo("#44", "Uf", 1, 2, 0, e.UF, "Sigla da UF"));
    // The length is fixed at eight, hence the digits alone: "12345-678" becomes "12345678".
    Por(*no, Campo("#45", "Cep", 8, 8, 0, qv::text::SoDigitos(e.CEP), "CEP"));
    return no;
  }
};

// ---- Reader ----------------------------------------------------------------------------------------------

// An amount in Brazilian notation ("1.234,56"), a currency sign before it allowed; an absent or empty one
// is zero. One that cannot be read is refused naming its element, never taken as zero.
double Brasileiro(No* n, const char* nome) {
  std::string t(qv::text::Apara(TextoDe(n, nome)));
  // "R$ 1.234,56" loses the sign and the space after it and is read as 1234.56. A lone "R$" ends
  // up empty and counts as zero in the next test.
  if (t.starts_with("R$")) t = std::string(qv::text::Apara(t.substr(2)));
  if (t.empty()) return 0;
  if (const auto v = qv::data::ParseNumero(t)) return *v;
  // Inside LerXml nothing catches this, so one unreadable amount stops the whole note from
  // loading.
  throw dfe::EDFeException(std::string("Valor inválido em ") + nome + ": \"" + t + "\"");
}

// LerXml decides between a note and an RPS; an RPS goes to the inherited LerXmlRps, a note through
// LerNota to LerGrupoInfNfse. The private methods read the groups whose element names or number
// formats are this system's own, and the remaining groups use the inherited readers.
class TLeitorNFSeBrasil : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;

  bool LerXml() override {
    // Set before any group is read, since both the description and the additional information are
    // split by it.
    FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
    if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
    // A missing declaration is supplied as UTF-8.
    if (Arquivo.find("<?") == std::string::npos || Arquivo.find("?>") == std::string::npos)
      Arquivo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Arquivo;
    CarregarTabelaServicos(true);
    // An XML declaration is only allowed at the very start of a document, so blanks before it
    // would make the load fail.
    Arquivo = std::string(qv::text::Apara(Arquivo));
    // Decided by the text, before parsing: whatever holds no InfNfse is treated as an RPS.
    tpXML = TemInfNfse(Arquivo) ? txmlNFSe : txmlRPS;
    Document().Clear();
    Document().LoadFromXml(Arquivo);
    No* raiz = Document().Root();
    if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
    // Only cleared once the file has parsed, so malformed XML throws with the previous note still
    // intact.
    NFSe.Clear();
    const bool r = tpXML == txmlNFSe ? LerNota(raiz) : LerXmlRps(raiz);
    // The tree is released here; an exception while reading skips this line, and the Clear before
    // the next load makes up for it.
    Document().Clear();
    return r;
  }

 protected:
  void LerGrupoInfNfse(No* n) override {
    No* i = Filho(n, "InfNfse");
    if (!i) return;
    auto& p = FpAOwner;
    // Receives the outcome of each code conversion and is not looked at, so an unknown code does
    // not interrupt the reading.
    bool ok = false;
    // Reads a day-first date such as "25/03/2024".
    const auto data = [&](const char* nome) {
      return dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(i, nome), XmlBase::TTipoCampo::tcDatVcto));
    };
    NFSe.Numero = TextoDe(i, "Numero");
    NFSe.CodigoVerificacao = TextoDe(i, "CodigoVerificacao");
    NFSe.DataEmissao = data("DataEmissao");
    NFSe.NfseSubstituida = TextoDe(i, "NfseSubstituida");
    NFSe.IdentificacaoRps.Numero = TextoDe(i, "NumeroRps");
    // Series and type are not taken from the answer but fixed. Anything that matches a returned
    // note to its RPS by series will see "1" here.
    NFSe.IdentificacaoRps.Serie = "1";
    NFSe.IdentificacaoRps.Tipo = trRPS;
    NFSe.DataEmissaoRps = data("DataEmissaoRps");
    NFSe.NaturezaOperacao = NFSeXConversao::StrToNaturezaOperacao(ok, TextoDe(i, "NaturezaOperacao"));
    NFSe.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, TextoDe(i, "RegimeEspecialTributacao"));
    NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, TextoDe(i, "OptanteSimplesNacional"));
    NFSe.IncentivadorCultural = p.StrToSimNao(ok, TextoDe(i, "IncentivadorCultural"));
    NFSe.Competencia = Competencia(TextoDe(i, "Competencia"));
    // The reverse of what is done when sending: the configured mark becomes a real line break
    // again.
    NFSe.OutrasInformacoes = abrasf::TrocarSemCaixa(TextoDe(i, "OutrasInformacoes"), FpQuebradeLinha, "\r\n");
    LerServico(i);
    NFSe.ValorCredito = qv::data::Currency::FromDouble(
        dfe::ParaDouble(XmlBase::ObterConteudoTag(Filho(i, "ValorCredito"), XmlBase::TTipoCampo::tcDe2)));
    LerPrestador(i);
    LerTomador(i);
    LerGrupoIntermediarioServico(i);
    LerGrupoOrgaoGerador(i);
    LerGrupoConstrucaoCivil(i);
  }

 private:
  bool LerNota(No* n) {
    if (!n) return true;
    // The note is accepted with or without the CompNfse wrapper: n moves down to it when present,
    // and the cancellation and substitution groups are then looked for beside Nfse.
    if (No* c = Filho(n, "CompNfse")) n = c;
    if (No* nfse = Filho(n, "Nfse")) LerGrupoInfNfse(nfse);
    LerGrupoNfseCancelamento(n);
    LerGrupoNfseSubstituicao(n);
    LerCampoLink();
    return true;
  }

  // Year and month digits: the first day of that month, or no date where they make none.
  static dfe::TDateTime Competencia(const std::string& t) {
    // "202403" gives 1 March 2024, and any characters after the sixth are ignored. Month first
    // does not pass: "032024" reads as year 320, month 24, and gives no date.
    if (t.size() < 6) return 0;
    try {
      const int ano = qv::text::LeInteiro<int>(t.substr(0, 4)).value_or(0), mes = qv::text::LeInteiro<int>(t.substr(4, 2)).value_or(0);
      if (ano < 1 || mes < 1 || mes > 12) return 0;
      return dfe::EncodeDate(ano, mes, 1);
    } catch (const std::exception&) {
      // Zero is "no date"; a bad period is not a reason to refuse the note.
      return 0;
    }
  }

  void LerServico(No* n) {
    No* g = Filho(n, "Servico");
    if (!g) return;
    auto& s = NFSe.Servico;
    LerValores(g);
    // The code is formatted before it is used as the key for the description lookup below.
    s.ItemListaServico = FormatarCodigoItemLido(TextoDe(g, "ItemListaServico"));
    s.xItemListaServico = DescricaoDoItemServico(s.ItemListaServico);
    // The answer's own description is only a fallback, for an item the lookup does not know.
    if (s.xItemListaServico.empty()) s.xItemListaServico = TextoDe(g, "DescricaoItemListaServico");
    s.CodigoCnae = TextoDe(g, "CodigoCnae");
    s.CodigoTributacaoMunicipio = TextoDe(g, "CodigoTributacaoMunicipio");
    s.Discriminacao = abrasf::TrocarSemCaixa(TextoDe(g, "Discriminacao"), FpQuebradeLinha, "\r\n");
    // Works on the text with its real line breaks already restored, so it has to stay after the
    // replacement.
    ExtrairItensDaDiscriminacao(s.Discriminacao);
    s.CodigoMunicipio = TextoDe(g, "CodigoMunicipio");
    const int municipio = abrasf::CodigoNumerico(TextoDe(g, "MunicipioPrestacaoServico"));
    // Only a positive code is looked up; otherwise the name stays as it was.
    if (municipio > 0) {
      std::string uf, nome;
      BuscarMunicipioNoIni(municipio, uf, nome);
      s.MunicipioPrestacaoServico = nome;
    }
  }

  void LerValores(No* n) {
    No* g = Filho(n, "Valores");
    if (!g) return;
    auto& v = NFSe.Servico.Valores;
    // The element name is passed on twice, so that a failure in either conversion can say which
    // amount it was.
    const auto valor = [&](const char* nome) { return qv::data::ValorDoCampo(Brasileiro(g, nome), nome); };
    bool ok = false;
    v.ValorServicos = valor("ValorServicos");
    v.ValorDeducoes = valor("ValorDeducoes");
    v.ValorPis = valor("ValorPIS");
    v.ValorCofins = valor("ValorCOFINS");
    v.ValorInss = valor("ValorINSS");
    v.ValorIr = valor("ValorIR");
    v.ValorCsll = valor("ValorCSLL");
    v.IssRetido = FpAOwner.StrToSituacaoTributaria(ok, TextoDe(g, "ISSRetido"));
    v.ValorIss = valor("ValorISS");
    v.OutrasRetencoes = valor("OutrasRetencoes");
    v.BaseCalculo = valor("BaseCalculo");
    // Kept as a plain double and not divided: "2,50" is stored as 2.5.
    v.Aliquota = Brasileiro(g, "AliquotaServicos");
    // Rounded to four decimals before the conversion to currency: "1.234,56789" gives 1234.5679.
    // An absent or zero net value leaves the field alone.
    const double liquido = std::round(Brasileiro(g, "ValorLiquidoNFSe") * 10000) / 10000;
    if (liquido != 0) v.ValorLiquidoNfse = qv::data::Currency::FromDouble(liquido);
    v.ValorIssRetido = valor("ValorISSRetido");
    v.DescontoCondicionado = valor("ValorDescontoCondicionado");
    v.DescontoIncondicionado = valor("ValorDescontoIncondicionado");
    // The five federal taxes only; ISS and OutrasRetencoes are not part of it.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Discounts lower the total, deductions and withheld taxes do not: services of 1000 with
    // discounts of 50 and 20 give 930.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  }

  void LerPrestador(No* n) {
    No* g = Filho(n, "PrestadorServico");
    if (!g) return;
    auto& p = NFSe.Prestador;
    if (No* id = Filho(g, "IdentificacaoPrestador")) {
      // The provider's number is read from "CNPJ", the taker's from "CpfCnpj".
      p.IdentificacaoPrestador.CpfCnpj = TextoDe(id, "CNPJ");
      p.IdentificacaoPrestador.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
    }
    p.RazaoSocial = TextoDe(g, "RazaoSocial");
    p.NomeFantasia = TextoDe(g, "NomeFantasia");
    LerEndereco(Filho(g, "Endereco"), p.Endereco, false);
    if (No* c = Filho(g, "Contato")) {
      p.Contato.Telefone = TextoDe(c, "Telefone");
      p.Contato.Email = TextoDe(c, "Email");
    }
  }

  void LerTomador(No* n) {
    No* g = Filho(n, "TomadorServico");
    if (!g) return;
    auto& t = NFSe.Tomador;
    if (No* id = Filho(g, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.CpfCnpj = TextoDe(id, "CpfCnpj");
      t.IdentificacaoTomador.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
      t.IdentificacaoTomador.InscricaoEstadual = TextoDe(id, "InscricaoEstadual");
    }
    t.RazaoSocial = TextoDe(g, "RazaoSocial");
    LerEndereco(Filho(g, "Endereco"), t.Endereco, false);
    // In a returned note the phone and e-mail sit under Contato, unlike in the RPS sent, where
    // they are loose in Tomador.
    if (No* c = Filho(g, "Contato")) {
      t.Contato.Telefone = TextoDe(c, "Telefone");
      t.Contato.Email = TextoDe(c, "Email");
    }
  }
};

// ---- Provider --------------------------------------------------------------------------------------------

// A plain-text refusal under return, where the system's answer should be, as one message of its own.
std::string PrepararRespostaLote(const std::string& Resposta) {
  // A proper answer passes unchanged. The test is on the text, because a refusal need not have any
  // structure to look into.
  if (Resposta.find("RespostaLoteRps") != std::string::npos) return Resposta;
  // Group 2 is the text, groups 1 and 3 the optional prefixes. The match is lazy, so it stops at
  // the first closing tag, and [\s\S] lets it run over line breaks. Being static, the expression
  // is compiled once.
  static const qv::text::Regex kReturn("<([A-Za-z0-9_.-]+:)?return[^>]*>([\\s\\S]*?)</([A-Za-z0-9_.-]+:)?return>",
                                       true);
  const auto m = kReturn.Procura(Resposta);
  const std::string texto = m ? m->Str(2) : std::string();
  // Decoded, then escaped again, so that a "<" or "&" of the text cannot break the message it goes in.
  return "<a><RespostaLoteRps><erros><erro>" + qv::text::EscapaHtml(DecodificadoEmUtf8(texto)) +
         "</erro></erros></RespostaLoteRps></a>";
}

// Sending builds the RPS list in MontarPedidoEmite and frames it in EmbrulharPedidoEmite; the
// other requests are a single number. Answers to the send go through Ler directly, and those of
// the batch and RPS queries through LerNotas, which prepares the text and then uses Ler as well.
// The messages end up in Erros and Alertas through ColetarMensagens.
class TProvedorNFSeBrasil : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

  // Each list element's first message an error without code; every avisos' first aviso an alert.
  void ColetarMensagens(No* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override {
    if (!Raiz) return;
    const auto primeiras = [&](const std::string& lista, const char* mensagem, TNFSeEventoCollection& destino) {
      for (No* l : Raiz->Childrens().FindAllAnyNs(lista)) {
        const std::string texto = TextoDe(l, mensagem);
        // An empty erro adds nothing, so it cannot turn a good answer into a failed one.
        if (texto.empty()) continue;
        auto& item = destino.New();
        item.Codigo.clear();
        item.Correcao.clear();
        item.Descricao = texto;
      }
    };
    primeiras(AListTag, AMessageTag.c_str(), Response.Erros);
    // These go to Alertas, which Ler does not count: a warning alone leaves Sucesso true.
    primeiras("avisos", "aviso", Response.Alertas);
  }

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorNFSeBrasil>(*this, aNFSe);
    // This replaces the generic creation of the writer, so the description's settings have to be
    // applied here; without the call the occurrence and format settings would be lost.
    Descricao().AjustarEscritor(*w);
    return w;
  }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override {
    return std::make_unique<TLeitorNFSeBrasil>(*this, aNFSe);
  }

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override {
    // Synchronous batches and single sends are refused. The checks do not stop at the first
    // failure, so a wrong mode and a wrong number of RPS are reported together.
    if (Response.ModoEnvio == meLoteSincrono || Response.ModoEnvio == meUnitario) AdicionarErro(Response, "X001");
    auto& notas = Componente().NotasFiscais();
    const int n = static_cast<int>(notas.Count());
    if (n < 1) AdicionarErro(Response, "X002");
    if (n > Response.MaxRps)
      AdicionarErro(Response, "X003",
                    std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
    // Nothing is built once there is an error, and ArquivoEnvio is left untouched.
    if (Response.Erros.Count() > 0) return;
    const auto& m = GetConfigMsgDados();
    // Bound to the prefix "xs", which the test send's root element uses.
    const std::string ns = m.LoteRps.xmlns.empty() ? std::string() : " xmlns:xs=\"" + m.LoteRps.xmlns + "\"";
    std::string lista;
    for (std::size_t i = 0; i < notas.Count(); ++i) lista += RpsDaNota(notas[i], GetConfigAssinar().Rps, "");
    const std::string& id = GetConfigGeral().Identificador;
    TNFSeParamsResponse p;
    p.Xml = TrocarQuebraDeLinha(lista, "");
    p.TagEnvio = m.LoteRps.DocElemento;
    p.Prefixo = "xs:";
    p.NameSpace = ns;
    p.NameSpace2 = m.GerarNSLoteRps ? ns : std::string();
    // With the identifier "Id" and batch 12 this is Id="12", with its leading space. An empty
    // identifier drops the attribute altogether.
    p.IdAttr = id.empty() ? std::string() : " " + id + "=\"" + qv::text::EscapaHtml(Response.NumeroLote) + "\"";
    p.Versao = " versao=\"1\"";
    EmbrulharPedidoEmite(Response, p);
  }

  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    // Two framings: any mode but the asynchronous batch gets the RPS directly inside an "xs:"
    // element, without batch number or count. The asynchronous batch has unprefixed elements and
    // the full LoteRps header.
    if (Response.ModoEnvio != meLoteAssincrono) {
      Response.ArquivoEnvio = "<" + p.Prefixo + p.TagEnvio + p.NameSpace + ">" + p.Xml + "</" + p.Prefixo + p.TagEnvio + ">";
      return;
    }
    const auto& g = Configuracoes().Geral();
    const std::string& im = g.Emitente.InscMun;
    Response.ArquivoEnvio =
        "<" + p.TagEnvio + p.NameSpace + "><LoteRps codMunicipio=\"" + std::to_string(g.CodigoMunicipio()) + "\"" +
        p.Versao + p.NameSpace2 + p.IdAttr + "><NumeroLote>" + qv::text::EscapaHtml(Response.NumeroLote) +
        "</NumeroLote><Cnpj>" + qv::text::SoDigitos(g.Emitente.CNPJ) + "</Cnpj>" +
        (im.empty() ? std::string() : "<InscricaoMunicipal>" + qv::text::EscapaHtml(im) + "</InscricaoMunicipal>") +
        "<QuantidadeRps>" + std::to_string(Componente().NotasFiscais().Count()) + "</QuantidadeRps><ListaRps>" +
        p.Xml + "</ListaRps></LoteRps></" + p.TagEnvio + ">";
  }

  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    // The system refuses a send it does not accept (another key, another provider) with a bare text, as it
    // refuses a query: one message, not a success without protocol.
    if (!Response.ArquivoRetorno.empty()) Response.ArquivoRetorno = PrepararRespostaLote(Response.ArquivoRetorno);
    Ler(Response, [&](No* raiz) {
      // The answer may be the root itself or sit one level down, as in the wrapper
      // PrepararRespostaLote makes. If neither fits, the root is read as it stands.
      No* r = raiz->LocalName() == "RespostaLoteRps" ? raiz : Filho(raiz, "RespostaLoteRps");
      if (!r) r = raiz;
      ColetarMensagens(r, Response, "erros", "erro");
      Response.Situacao = TextoDe(r, "status");
      Response.Protocolo = TextoDe(r, "protocolo");
      // A protocol without a single digit is no protocol and is emptied; one with digits is kept
      // whole, letters included.
      if (qv::text::SoDigitos(Response.Protocolo).empty()) Response.Protocolo.clear();
    });
  }

  // The queries and the cancellation send a bare number, which the client escapes and wraps.
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override {
    Response.ArquivoEnvio = Response.Protocolo;
  }
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    Response.ArquivoEnvio = Response.NumeroRps;
  }
  void MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override {
    Response.Metodo = tmConsultarNFSe;
    // Only the first number of the range is sent, as the operation takes one note.
    Response.ArquivoEnvio = Response.InfConsultaNFSe->NumeroIniNFSe;
  }
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    Response.ArquivoEnvio = Response.InfCancelamento->NumeroNFSe;
  }

  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override {
    // The code passed is reported when the answer has no RespostaLoteRps element. Nothing beyond
    // the status is needed from the header here.
    LerNotas(Response, "X201", [](No*) {});
  }

  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    // The second function runs for each note, so with several in one answer the response fields
    // hold those of the last.
    LerNotas(Response, "X202", [&](No* r) { Response.Protocolo = TextoDe(r, "protocolo"); },
             [&](No* inf) {
               if (auto* a = inf->Attributes().Items("Id")) Response.idNota = a->Content();
               Response.NumeroNota = TextoDe(inf, "Numero");
               Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
               Response.Data = dfe::ParaDataHora(
                   XmlBase::ObterConteudoTag(Filho(inf, "DataEmissao"), XmlBase::TTipoCampo::tcDatVcto));
             });
  }

 private:
  // "X201" for an empty answer, "X999" with the failure's message for one that cannot be read, and
  // Sucesso only beside an empty Erros.
  template <class F>
  void Ler(TNFSeWebserviceResponse& Response, F&& Leitura) {
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
    } else {
      try {
        // The document lives only inside this block: Leitura must copy what it needs and keep no
        // node pointer.
        dfe::TXmlDocument doc;
        doc.LoadFromXml(Response.ArquivoRetorno);
        if (!doc.Root()) throw dfe::EDFeException("Arquivo xml vazio.");
        // An exception thrown in here also becomes "X999", while messages collected before it stay
        // in Erros.
        Leitura(doc.Root());
      } catch (const std::exception& e) {
        AdicionarErro(Response, "X999", e.what());
      }
    }
    // Computed last, so it takes in errors from the answer as well as those added above.
    Response.Sucesso = Response.Erros.Count() == 0;
  }

  // The notes of a batch or RPS query, each stored into its note (by NFS-e number, else by RPS) or appended; the
  // situation "3" once an answer came, the answer's status, "4" after each note stored.
  template <class R, class Cabecalho, class Nota = void (*)(No*)>
  void LerNotas(R& Response, const char* SemResposta, Cabecalho&& LerCabecalho, Nota&& LerNota = [](No*) {}) {
    // Tested before the preparation, which turns even an empty text into a document and would hide
    // the missing answer from Ler's own check.
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
      Response.Sucesso = false;
      return;
    }
    // Remains if the answer cannot be parsed; otherwise the status read below replaces it.
    Response.Situacao = "3";
    Response.ArquivoRetorno = PrepararRespostaLote(Response.ArquivoRetorno);
    Ler(Response, [&](No* raiz) {
      No* r = raiz->LocalName() == "RespostaLoteRps" ? raiz : Filho(raiz, "RespostaLoteRps");
      if (!r) return AdicionarErro(Response, SemResposta);
      // Collecting errors does not end the reading: a refusal without notes yields the system's
      // message and "X202" after it.
      ColetarMensagens(r, Response, "erros", "erro");
      Response.Situacao = TextoDe(r, "status");
      LerCabecalho(r);
      No* lista = Filho(r, "notas");
      if (!lista) return AdicionarErro(Response, "X202");
      const auto notas = lista->Childrens().FindAllAnyNs("nota");
      if (notas.empty()) return AdicionarErro(Response, "X203");
      for (No* nota : notas) {
        No* xml = Filho(nota, "xml");
        // Leaves the loop, but the notes stored before this one stay stored.
        if (!xml) return AdicionarErro(Response, "X203");
        No* inf = Filho(Filho(Filho(xml, "CompNfse"), "Nfse"), "InfNfse");
        // Caught in Ler and reported as "X999", which also ends the loop.
        if (!inf) throw dfe::EDFeException("Nota sem o caminho CompNfse/Nfse/InfNfse");
        LerNota(inf);
        // Saves the whole xml element, not just InfNfse. Since "4" is set after it, a failure
        // while storing the first note leaves the answer's own status in place.
        GravarArquivoNota(GuardarNotaRetornada(TextoDe(inf, "Numero"), TextoDe(inf, "NumeroRps"), xml->OuterXml()));
        Response.Situacao = "4";
      }
    });
  }
};

}  // namespace

// Filtro is empty because FiltroNFSeBrasil does the entire clean-up in its own order. Cauda adds
// the municipality, CNPJ and key to each request.
const TDescricaoUnidadeV1 kNFSeBrasil{
    .Unidade = {.Provedor = "TNFSeProviderNFSeBrasil",
                .Cliente = "TNFSeXWebserviceNFSeBrasil",
                .Escritor = "TNFSeW_NFSeBrasil",
                .Leitor = "TNFSeR_NFSeBrasil",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.UseCertificateHTTP = false;
                      // Switched off here and in the services below, in line with the operations
                      // table, which has no row for ConsultarSituacao.
                      g.ConsultaSitLote = false;
                      g.Autenticacao().RequerCertificado = false;
                      // The key takes the certificate's place: DadosUsuario sends it with every
                      // request.
                      g.Autenticacao().RequerChaveAcesso = true;
                      g.ServicosDisponibilizados().ConsultarSituacao = false;
                      g.ServicosDisponibilizados().TestarEnvio = true;
                      auto& ws = p.GetConfigWebServices();
                      const bool producao = g.Ambiente == XmlBase::TTipoAmbiente::taProducao;
                      // The namespace depends on the environment set at the moment these defaults
                      // are applied.
                      p.AplicarNameSpaceMensagens((producao ? ws.Producao() : ws.Homologacao()).XMLNameSpace());
                      auto& m = p.GetConfigMsgDados();
                      m.Prefixo = "xs";
                      m.ConsultarNFSe.DocElemento = "ConsultarNfsePorRpsEnvio";
                      // MontarPedidoEmite writes the same attribute from its own literal and does
                      // not read this one, so a new version has to be changed in both places.
                      ws.AtribVerLote = "versao=\"1\"";
                      p.AplicarSchemaUnico("rps.xsd");
                      // A schema is named, but validation is off.
                      p.GetConfigSchemas().Validar = false;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaNFSeBrasil; },
                .Filtro = {},
                .FiltroProprio = FiltroNFSeBrasil,
                .Cauda = DadosUsuario},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
          // With 1 these are written even when empty or zero.
          w.NrOcorrComplTomador = w.NrOcorrFoneTomador = w.NrOcorrEmailTomador = w.NrOcorrAliquota =
              w.NrOcorrValorDeducoes = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss =
                  w.NrOcorrValorIr = w.NrOcorrValorCsll = w.NrOcorrValorIss = w.NrOcorrOutrasRet =
                      w.NrOcorrDescIncond = w.NrOcorrDescCond = 1;
          // With -1 these are never written.
          w.NrOcorrBaseCalc = w.NrOcorrValLiq = w.NrOcorrOptanteSN = w.NrOcorrIncentCult = w.NrOcorrValorISSRetido_1 =
              w.NrOcorrValorISSRetido_2 = -1;
        },
};

void RegistrarNFSeBrasil() {
  TNFSeXProviderManager::RegistrarFabrica(kNFSeBrasil.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                // Creates the provider class above, not the generic
                                                // version 1 one, which would leave its writer,
                                                // reader and answer handling unused.
                                                return TNFSeXProvider::Criar<TProvedorNFSeBrasil>(
                                                    &o, kNFSeBrasil);
                                              });
}

}  // namespace nfse::provider::unidades
