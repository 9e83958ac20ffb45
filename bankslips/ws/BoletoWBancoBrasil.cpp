/*
 * Registers one boleto with Banco do Brasil through its SOAP service and reads the answer.
 * DefinirURL sets the service address and action and obtains an OAuth token for the authorization
 * line; GerarDados writes the request from the title, the beneficiary and the payer, leaving out
 * optional elements that do not apply. The request class leaves its results in fields inherited
 * from its base, while the reply class copies the bank's codes, messages and boleto identifiers
 * into the caller's return record. Inclusion is the one operation the request supports.
 */
#include "bankslips/ws/BoletoWBancoBrasil.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWBancoBrasilAPI.h"
#include "bankslips/ws/OAuth.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace qv::boleto {

using namespace dfeConversao;
using qv::data::Currency;
using qv::data::Date;

namespace {

constexpr const char* kNsEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

// Day, month and year with dots, as in 05.03.2024: ten characters, matching the exact length of 10
// that the date elements below are given.
std::string Data(Date d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.Dia(), d.Mes(), d.Ano());
  return b;
}

// Zero-filled on the left to `n`; a longer text keeps its first `n` characters.
std::string Ajusta(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}

}  // namespace

// The token address is chosen here from the token client's environment, and this class does not
// set it again. The service address is worked out from the settings each time
// DefinirServicoEAction runs.
TBoletoW_BancoBrasil::TBoletoW_BancoBrasil(TBoletoWS& ABoletoWS) : TBoletoWSSOAP(ABoletoWS) {
  if (FOAuth) FOAuth->SetURL(Endereco(FOAuth->Ambiente == taHomologacao ? kTokenHomologacao : kTokenProducao));
}

std::string TBoletoW_BancoBrasil::DefinirSoapEnvelopeAttributes() {
  // The prefix "sch" declared here is the one GerarDados puts before each element name; changing
  // one without the other would leave the request's elements without a namespace.
  return std::string("xmlns:soapenv=\"") + kNsEnvelope + "\" xmlns:sch=\"" + kNsRegistro + "\"";
}

// The operation is checked before the token is requested, so an operation this service lacks is
// dealt with before the exchange with the token server.
void TBoletoW_BancoBrasil::DefinirURL() {
  FPURL.clear();
  DefinirServicoEAction();
  DefinirAuthorization();
  FPVersaoServico = FBoleto->Configuracoes().WebService.VersaoDF;
}

void TBoletoW_BancoBrasil::DefinirServicoEAction() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  if (ws.Operacao != TOperacao::tpInclui) OperacaoNaoImplementada();
  FPURL = Endereco(std::string(ws.Ambiente == taProducao ? kProducao : kHomologacao) + "registrarBoleto");
  FPSoapAction = "registrarBoleto";
}

// Left empty because GerarDados opens and closes the sch:requisicao group itself.
void TBoletoW_BancoBrasil::DefinirRootElement() {
  FPRootElement.clear();
  FPCloseRootElement.clear();
}

void TBoletoW_BancoBrasil::DefinirAuthorization() {
  FOAuth->SetGrantType("client_credentials");
  // Built after SetGrantType, since it reads the grant type back from the client.
  FOAuth->ParamsOAuth = "grant_type=" + FOAuth->GrantType() + "&scope=" + FOAuth->Scope();
  try {
    FOAuth->GerarToken();
  } catch (const EBoletoWSException&) {
    // A missing credential is the token client's own refusal; only a failed exchange is the bank's.
    if (FOAuth->ErroComunicacao().empty()) throw;
    throw EBoletoWSException(ClassName() + "Erro ao gerar token de Autenticação: " + FOAuth->ErroComunicacao());
  }
  // Set only once GerarToken has succeeded; if it throws, the earlier value stays as it was.
  FPAuthorization = "Authorization: Bearer " + FOAuth->Token();
}

// Nothing to write: the credential is the bearer line in FPAuthorization, not part of the
// envelope.
void TBoletoW_BancoBrasil::GerarHeader() {}

// Writes nothing without a title. Elements are written in the order of the calls, so new ones
// belong at their place in the sequence. The codes worked out along the way (discount, interest,
// fine) decide which of the elements after them are written.
void TBoletoW_BancoBrasil::GerarDados() {
  if (!FTitulo) return;
  if (FBoleto->Configuracoes().WebService.Operacao != TOperacao::tpInclui) OperacaoNaoImplementada();
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  TGerador& g = FGerador;
  // Trims the value before handing it to the writer, so blanks around a field do not count towards
  // its length limits.
  auto texto = [&g](const char* id, const char* tag, int min, int max, const std::string& valor, const char* rotulo) {
    g.wCampo(tcStr, id, std::string("sch:") + tag, min, max, 1, std::string(qv::text::Apara(valor)), rotulo);
  };
  auto numero = [&g](TpcnTipoCampo tipo, const char* id, const char* tag, int min, int max, const dfe::Variant& v,
                     const char* rotulo) { g.wCampo(tipo, id, std::string("sch:") + tag, min, max, 1, v, rotulo); };
  g.wGrupo("sch:requisicao");
  texto("#01", "numeroConvenio", 1, 9, c.Convenio, "Número do Convenio");
  texto("#02", "numeroCarteira", 1, 4, t.Carteira(), "Número da Carteira");
  texto("#03", "numeroVariacaoCarteira", 1, 4, c.Modalidade, "Número da variação de Carteira");
  texto("#04", "codigoModalidadeTitulo", 1, 1, c.CaracTitulo == TCaracTitulo::tcVinculada ? "4" : "1",
        "Código Modalidade Título");
  texto("#05", "dataEmissaoTitulo", 10, 10, Data(t.DataDocumento), "Data Documento");
  texto("#06", "dataVencimentoTitulo", 10, 10, Data(t.Vencimento()), "Vencimento Título");
  numero(tcDe2, "#07", "valorOriginalTitulo", 1, 15, t.ValorDocumento(), "Valor do Título");
  // A discount that is not above zero gives "0" whatever its type, and then neither the date nor a
  // value is written. A discount of 1.50 per working day of advance gives "3", with the date in
  // #09 and 1.50 in #10.
  const std::string desconto =
      t.ValorDesconto <= Currency() ? "0"
      : t.TipoDesconto == TTipoDesconto::tdValorAntecipacaoDiaCorrido ||
              t.TipoDesconto == TTipoDesconto::tdValorAntecipacaoDiaUtil
          ? "3"
          : "2";
  texto("#08", "codigoTipoDesconto", 1, 1, desconto, "Tipo Desconto");
  if (desconto != "0") texto("#09", "dataDescontoTitulo", 10, 10, Data(t.DataDesconto), "Data Desconto");
  if (desconto == "3") numero(tcDe2, "#10", "valorDescontoTitulo", 1, 15, t.ValorDesconto, "Valor Desconto");
  if (desconto == "2") numero(tcDe4, "#11", "percentualDescontoTitulo", 1, 15, t.ValorDesconto, "Valor Desconto");
  numero(tcDe2, "#12", "valorAbatimentoTitulo", 1, 15, t.ValorAbatimento, "Valor Abatimento");
  if (t.DiasDeProtesto() > 0) numero(tcInt, "#13", "quantidadeDiaProtesto", 1, 3, t.DiasDeProtesto(), "Número Dias Protesto");
  // Any code other than these three is sent as 0. A monthly rate goes out as a percentage; every
  // other case, exemption included, uses the amount element.
  const int juros = t.CodigoMoraJuros == TCodigoJuros::cjValorDia     ? 1
                    : t.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ? 2
                    : t.CodigoMoraJuros == TCodigoJuros::cjIsento     ? 3
                                                                          : 0;
  numero(tcInt, "#14", "codigoTipoJuroMora", 1, 1, juros, "Código Mora Juros");
  if (juros == 2)
    numero(tcDe2, "#15", "percentualJuroMoraTitulo", 1, 5, t.ValorMoraJuros, "Valor Mora Juros");
  else
    numero(tcDe2, "#16", "valorJuroMoraTitulo", 1, 19, t.ValorMoraJuros, "Valor Mora Juros");
  // A fine needs both a positive value and a date; if either is missing the code is 0 and #18 to
  // #20 are left out. PercentualMulta holds an amount when MultaValorFixo is set and a percentage
  // otherwise: 2 with a date and no fixed flag gives code 2 and goes in #19.
  const int multa = t.PercentualMulta <= 0 || t.DataMulta.Serial() <= 0 ? 0 : t.MultaValorFixo ? 1 : 2;
  numero(tcInt, "#17", "codigoTipoMulta", 1, 1, multa, "Código Mora Juros");
  if (multa != 0) texto("#18", "dataMultaTitulo", 10, 10, Data(t.DataMulta), "Data Multa");
  if (multa == 1) numero(tcDe2, "#20", "valorMultaTitulo", 1, 19, t.PercentualMulta, "Percentual Multa");
  if (multa == 2) numero(tcDe2, "#19", "percentualMultaTitulo", 1, 7, t.PercentualMulta, "Percentual Multa");
  // Only atNao gives "N"; any other value counts as accepted.
  texto("#21", "codigoAceiteTitulo", 1, 1, t.Aceite == TAceiteTitulo::atNao ? "N" : "A", "Aceite");
  texto("#22", "codigoTipoTitulo", 1, 4, std::to_string(bbjson::Especie(t.EspecieDoc)), "Tipo Espécie");
  texto("#23", "textoDescricaoTipoTitulo", 0, 30, t.EspecieDoc, "Tipo Espécie");
  texto("#24", "indicadorPermissaoRecebimentoParcial", 1, 1,
        t.TipoPagamento == TTipo_Pagamento::tpNao_Aceita_Valor_Divergente ? "N" : "S", "Tipo de Pagamento");
  texto("#25", "textoNumeroTituloBeneficiario", 1, 15, t.SeuNumero, "Nosso Número");
  texto("#26", "textoCampoUtilizacaoBeneficiario", 1, 25, c.CodigoCedente, "Código do Cedente");
  texto("#27", "codigoTipoContaCaucao", 1, 1, "0", "Nosso Número");
  // Fills the twenty characters exactly: three zeros, seven of the agreement and ten of the
  // number. Agreement 1234567 and number 42 give 00012345670000000042.
  texto("#28", "textoNumeroTituloCliente", 1, 20, "000" + Ajusta(c.Convenio, 7) + Ajusta(t.NossoNumero(), 10),
        "Nosso Número");
  if (!t.Mensagem.empty()) {
    // The writer drops line breaks from its texts: a blank keeps the last word of a line off the next one.
    std::string m;
    for (const std::string& l : t.Mensagem) m += (m.empty() ? "" : " ") + l;
    texto("#29", "textoMensagemBloquetoOcorrencia", 0, 220, m, "Mensagem");
  }
  const TSacado& s = t.Sacado;
  texto("#30", "codigoTipoInscricaoPagador", 1, 1, s.Pessoa == TPessoaBoleto::pFisica ? "1" : "2", "Nome do Sacado");
  texto("#31", "numeroInscricaoPagador", 0, 15, qv::text::SoDigitos(s.CNPJCPF), "Nome do Sacado");
  texto("#32", "nomePagador", 0, 60, s.NomeSacado, "Nome do Sacado");
  texto("#33", "textoEnderecoPagador", 0, 60, s.Logradouro, "Logradouro do Sacado");
  texto("#34", "numeroCepPagador", 0, 8, s.CEP, "CEP");
  texto("#35", "nomeMunicipioPagador", 0, 20, s.Cidade, "Cidade do Sacado");
  texto("#36", "nomeBairroPagador", 0, 20, s.Bairro, "Bairro do Sacado");
  texto("#37", "siglaUfPagador", 0, 2, s.UF, "Sigla da UF");
  // Checked after trimming, so a phone made of blanks leaves the element out rather than sending
  // it empty.
  if (!qv::text::Apara(s.Fone).empty()) texto("#38", "textoNumeroTelefonePagador", 0, 12, s.Fone, "Telefone");
  const TSacadoAvalista& a = s.SacadoAvalista;
  // The document decides whether there is a guarantor: a name without a CNPJ or CPF is not sent.
  if (!qv::text::Apara(a.CNPJCPF).empty()) {
    texto("#39", "codigoTipoInscricaoAvalista", 1, 1, a.Pessoa == TPessoaBoleto::pFisica ? "1" : "2", "Nome Avalista");
    texto("#40", "numeroInscricaoAvalista", 0, 15, qv::text::SoDigitos(a.CNPJCPF), "Nome Avalista");
    texto("#41", "nomeAvalistaTitulo", 0, 60, a.NomeAvalista, "Nome Avalista");
  }
  // The beneficiary's own key comes first; the one in the general settings serves when it is
  // empty.
  const std::string& chave = c.CedenteWS.KeyUser;
  texto("#42", "codigoChaveUsuario", 1, 8,
        chave.empty() ? FBoleto->Configuracoes().WebService.ChaveUsuarioBancoBrasil : chave,
        "Código Chave Usuário (KeyUser)");
  texto("#43", "codigoTipoCanalSolicitacao", 1, 1, "5", "Canal de Solicitação do Serviço");
  g.wGrupo("/sch:requisicao");
}

void TBoletoW_BancoBrasil::DefinirEnvelopeSoap() { EnvelopeCabecalhoVazio(); }

// True means the answer was read, not that the bank accepted the boleto: its error code and
// message are copied without being judged. False comes only from an exception, and fields filled
// before it keep their new values.
bool TRetornoEnvio_BancoBrasil::LerRetorno(TBoletoRetornoWS& r) {
  try {
    TLeitor& l = FLeitor;
    // Removes the prefix and its declaration so that the lookups below can use bare tag names.
    RemoverDoTexto({"ns0:", std::string(" xmlns:ns0=\"") + TBoletoW_BancoBrasil::kNsRegistro + "\""});
    // An answer without this element is not a failure here: the method returns true and leaves `r`
    // as it was.
    if (l.rExtrai(1, "resposta").empty()) return true;
    RegistrarEnvio(r);
    auto texto = [&](const char* tag) { return l.rCampo(tcStr, tag).AsString(); };
    TBoletoDadosRet& d = r.DadosRet;
    r.CodRetorno = texto("codigoRetornoPrograma");
    r.OriRetorno = texto("nomeProgramaErro");
    r.MsgRetorno = texto("textoMensagemErro");
    d.Excecao = texto("numeroPosicaoErroPrograma");
    d.ControleNegocial.OriRetorno = texto("codigoCliente");
    d.ControleNegocial.CodRetorno = texto("numeroContratoCobranca");
    // Cleared because nothing in this answer fills it, so a value from an earlier use of the
    // record cannot remain.
    d.ControleNegocial.NSU.clear();
    d.IDBoleto.CodBarras = texto("codigoBarraNumerico");
    d.IDBoleto.LinhaDig = texto("linhaDigitavel");
    d.IDBoleto.NossoNum = texto("textoNumeroTITULOCobrancaBb");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
