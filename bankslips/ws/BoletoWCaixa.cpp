/*
 * Builds the bank's SOAP request for registering, changing, writing off or querying a slip, and
 * reads the XML answer back. DefinirServicoEAction picks address and action, DefinirRootElement
 * picks namespace and version, GerarHeader writes the identification with its hash, and GerarDados
 * writes the slip. The version is handed over through the shared configuration, so the root
 * element has to be defined before the header. A slip with Pix (the IndicadorPix setting) changes
 * the version and the set of tags in both directions. The reader walks nested groups, and each
 * field is looked up in the group selected last.
 */
#include "bankslips/ws/BoletoWCaixa.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "engines/core/DFeAuxiliar.h"
#include "platform/data/DateTime.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

namespace qv::boleto {

using namespace dfeConversao;
using qv::data::Currency;
using qv::data::Date;

namespace {

// Part of XML namespace names, which are compared character by character; it is not the address
// connected to, which comes from kServidor.
constexpr const char* kNsHost = "http://caixa.gov.br";

// Species abbreviations and the two-digit codes sent for them; Especie compares upper-case text,
// so new entries must be in upper case.
const std::pair<std::string_view, const char*> kEspecies[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};

// Trims and upper-cases before searching, so " dm" finds "DM" and gives "02". Anything outside the
// table, empty text included, gives "99".
std::string Especie(const std::string& especie) {
  const std::string e = qv::text::Maiusculas(qv::text::Apara(especie));
  for (const auto& [sigla, codigo] : kEspecies)
    if (e == sigla) return codigo;
  return "99";
}

dfe::Variant Data(Date d) { return dfe::Data(d.Serial()); }

// The value read counts days with the time as a fraction; the cast drops the fraction and keeps
// the day.
Date LerData(dfe::TLeitor& l, const char* tag) {
  return Date::FromSerial(static_cast<std::int32_t>(dfe::ParaDataHora(l.rCampo(tcDat, tag))));
}

// These readers look in the group currently selected in the reader, so the same tag name gives
// different values depending on which group was extracted last.
std::string Texto(dfe::TLeitor& l, const char* tag) { return l.rCampo(tcStr, tag).AsString(); }
double Decimal(dfe::TLeitor& l, const char* tag) { return l.rCampo(tcDe2, tag).AsDouble(); }
Currency Valor(dfe::TLeitor& l, const char* tag) { return Currency::FromDouble(Decimal(l, tag)); }
int Inteiro(dfe::TLeitor& l, const char* tag) { return l.rCampo(tcInt, tag).AsInteger(); }

// One setting drives the service version, the tags written and whether the QR code is read, so
// writer and reader agree on it.
bool Hibrido(const TMotorBoleto& b) { return b.Cedente().CedenteWS.IndicadorPix; }

// Cents of an amount held with four places, halves away from zero.
long long Centavos(Currency v) {
  // 12.3450 is held as 123450: adding 50 and dividing by 100 gives 1235 cents, while 12.3449 gives
  // 1234. Integer division truncates towards zero, so negatives are turned positive first and the
  // sign put back.
  const long long raw = v.Raw();
  return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
}

}  // namespace

// The result has the 17 positions the request uses: "14" and the number padded with zeros to 15,
// so "123" becomes "14000000000000123". A padded text longer than 15 keeps its first 15
// characters.
std::string NossoNumeroCaixa(const std::string& nossoNumero) {
  return "14" + dfeAuxiliar::PoeZeros(nossoNumero, 15).substr(0, 15);
}

// The prefix declared here must be the one FPSoapVersion holds, because DefinirEnvelopeSoap writes
// the envelope tags with it.
std::string TBoletoW_Caixa::DefinirSoapEnvelopeAttributes() {
  return "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"";
}

void TBoletoW_Caixa::DefinirURL() {
  FPURL.clear();
  DefinirServicoEAction();
}

// Registration, change and write-off share one service and differ only in the action, which is the
// operation's own text; the query has its own service and action.
void TBoletoW_Caixa::DefinirServicoEAction() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  std::string servico = "ManutencaoCobrancaBancaria/Boleto/Externo";
  switch (op) {
    case TOperacao::tpInclui:
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa: FPSoapAction = OperacaoToStr(op); break;
    case TOperacao::tpConsulta:
      FPSoapAction = "CONSULTA_BOLETO";
      servico = "ConsultaCobrancaBancaria/Boleto";
      break;
    default: FPSoapAction.clear(); break;
  }
  FPServico = Endereco(std::string(kServidor) + "/sibar/" + servico);
  FPURL = FPServico;
}

void TBoletoW_Caixa::DefinirRootElement() {
  TWebService& ws = FBoleto->Configuracoes().WebService;
  // Slips with Pix use version 3.2 of the service, the others 3.0.
  FPVersaoServico = Hibrido(*FBoleto) ? "3.2" : "3.0";
  // GerarHeader writes VERSAO from this field, so this method has to run first for header and root
  // element to agree.
  ws.VersaoDF = FPVersaoServico;
  std::string prefixo, ns;
  switch (ws.Operacao) {
    case TOperacao::tpInclui:
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
      prefixo = "manutencaocobrancabancaria:";
      ns = std::string("xmlns:manutencaocobrancabancaria=\"") + kNsHost +
           "/sibar/manutencao_cobranca_bancaria/boleto/externo\"";
      break;
    case TOperacao::tpConsulta:
      prefixo = "consultacobrancabancaria:";
      ns = std::string("xmlns:consultacobrancabancaria=\"") + kNsHost + "/sibar/consulta_cobranca_bancaria/boleto\"";
      break;
    default: break;
  }
  // The opening text carries the namespace declarations, while the closing one is the bare tag
  // name; both need the same prefix or the XML would not be well formed.
  FPRootElement = prefixo + "SERVICO_ENTRADA " + ns + " xmlns:sib=\"" + kNsHost + "/sibar\"";
  FPCloseRootElement = prefixo + "SERVICO_ENTRADA";
}

// Builds the fixed-width text that is hashed for AUTENTICACAO: 7 positions of beneficiary code, 17
// of own number, 8 of due date, 15 of value in cents and 14 of document. Changing a width or the
// order changes the hash. Without a title, or for another operation, it is empty.
std::string TBoletoW_Caixa::TextoAutenticacao() const {
  if (!FTitulo) return {};
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  const bool comValores = op == TOperacao::tpInclui || op == TOperacao::tpAltera;
  if (!comValores && op != TOperacao::tpBaixa && op != TOperacao::tpConsulta) return {};
  const std::string codigo = std::string(qv::text::Apara(FBoleto->Cedente().CodigoCedente));
  long long numero = 0;
  // The code has to be a whole non-negative number: from_chars must reach the end of the trimmed
  // text, so "123-4" raises the exception instead of being hashed as 123.
  const auto [fim, erro] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), numero);
  if (codigo.empty() || erro != std::errc() || fim != codigo.data() + codigo.size() || numero < 0)
    throw EBoletoWSException(ClassName() + ": Código do Beneficiário \"" + codigo + "\" não é um número inteiro");
  char buf[64];
  // Zeros fill the code up to seven positions: 123456 becomes "0123456".
  std::snprintf(buf, sizeof buf, "%07lld", numero);
  std::string texto = buf;
  const std::string& nn = FTitulo->NossoNumero();
  // A number of 17 characters is taken as already complete; any other length gets the prefix and
  // the padding.
  texto += nn.size() == 17 ? nn : NossoNumeroCaixa(nn);
  if (comValores) {
    const Date v = FTitulo->Vencimento();
    // Due on 5 March 2024 for 150.00 gives "05032024" followed by "000000000015000".
    std::snprintf(buf, sizeof buf, "%02d%02d%04d%015lld", v.Dia(), v.Mes(), v.Ano(), Centavos(FTitulo->ValorDocumento()));
    texto += buf;
  } else {
    // Write-off and query carry no date or value, so 23 zeros hold their places and the document
    // keeps its position.
    texto += std::string(8 + 15, '0');
  }
  // An alphanumeric CNPJ keeps its letters: the hash is taken over the 14 characters as the bank knows them.
  return texto + dfeAuxiliar::PoeZeros(qv::text::SemMascaraDocumento(FBoleto->Cedente().CNPJCPF()), 14);
}

void TBoletoW_Caixa::GerarHeader() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const TCedente& c = FBoleto->Cedente();
  FGerador.wGrupo("sib:HEADER");
  FGerador.wCampo(tcStr, "#1", "VERSAO", 1, 10, 1, ws.VersaoDF, "Versão do Serviço WebService");
  // The hash depends on the title, so without one the tag is left out.
  if (FTitulo)
    FGerador.wCampo(tcStr, "#2", "AUTENTICACAO", 1, 64, 1, CalcularHash(TextoAutenticacao()), "Autenticação do usuário");
  // The beneficiary's own ClientID wins; the general service user from the configuration is used
  // only when it is empty.
  FGerador.wCampo(tcStr, "#3", "USUARIO_SERVICO", 1, 8, 1,
                  c.CedenteWS.ClientID.empty() ? ws.UsuarioServicoCaixa : c.CedenteWS.ClientID,
                  "Autenticação: nome do Usuário Serviço WebService");
  FGerador.wCampo(tcStr, "#4", "OPERACAO", 1, 50, 1, OperacaoToStr(ws.Operacao), "Tipo do Serviço WebServico");
  FGerador.wCampo(tcStr, "#5", "SISTEMA_ORIGEM", 1, 5, 1, "SIGCB", "Código Sistema de Origem WebService");
  FGerador.wCampo(tcStr, "#6", "UNIDADE", 1, 4, 1, c.Agencia(), "Número da Agência");
  FGerador.wCampo(tcDatHorCFe, "#7", "DATA_HORA", 14, 14, 1, qv::data::DateTime::Agora(), "Data Hora de Envio Remessa");
  FGerador.wGrupo("/sib:HEADER");
}

void TBoletoW_Caixa::GerarDados() {
  // Without a title not even the DADOS group is opened.
  if (!FTitulo) return;
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  FGerador.wGrupo("DADOS");
  const std::string& codigo = FBoleto->Cedente().CodigoCedente;
  switch (op) {
    case TOperacao::tpInclui:
    case TOperacao::tpAltera: {
      // The group takes its name from the same operation text that DefinirServicoEAction uses as
      // the SOAP action, which keeps the two alike.
      const std::string grupo = OperacaoToStr(op);
      FGerador.wGrupo(grupo);
      FGerador.wCampo(tcStr, "#01", "CODIGO_BENEFICIARIO", 7, 7, 1, codigo, "Código do Cedente");
      GerarTitulo();
      FGerador.wGrupo("/" + grupo);
      break;
    }
    case TOperacao::tpBaixa:
    case TOperacao::tpConsulta: {
      const std::string grupo = OperacaoToStr(op);
      FGerador.wGrupo(grupo);
      FGerador.wCampo(tcStr, "#01", "CODIGO_BENEFICIARIO", 7, 7, 1, codigo, "Código do Cedente");
      // Write-off and query need only the beneficiary and the own number to identify the slip.
      FGerador.wCampo(tcStr, "#02", "NOSSO_NUMERO", 17, 17, 1, NossoNumeroCaixa(FTitulo->NossoNumero()));
      FGerador.wGrupo("/" + grupo);
      break;
    }
    default: break;
  }
  FGerador.wGrupo("/DADOS");
}

void TBoletoW_Caixa::GerarTitulo() {
  const TTitulo& t = *FTitulo;
  // Three pieces go only with a registration: the issue date, the currency code and the payer's
  // document. A change leaves them out.
  const bool inclui = FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpInclui;
  // With Pix the TIPO tag is added, while the second discount and the PAGAMENTO group are dropped.
  const bool hibrido = Hibrido(*FBoleto);
  TGerador& g = FGerador;
  g.wGrupo("TITULO");
  g.wCampo(tcStr, "#02", "NOSSO_NUMERO", 17, 17, 1, NossoNumeroCaixa(t.NossoNumero()));
  if (hibrido) g.wCampo(tcStr, "#02.1", "TIPO", 7, 7, 1, "HIBRIDO");
  g.wCampo(tcStr, "#03", "NUMERO_DOCUMENTO", 11, 11, 1, t.NumeroDocumento);
  g.wCampo(tcDat, "#04", "DATA_VENCIMENTO", 10, 10, 1, Data(t.Vencimento()));
  g.wCampo(tcDe2, "#05", "VALOR", 1, 15, 1, t.ValorDocumento());
  g.wCampo(tcStr, "#06", "TIPO_ESPECIE", 2, 2, 1, Especie(t.EspecieDoc));
  g.wCampo(tcStr, "#07", "FLAG_ACEITE", 1, 1, 1, AceiteToStr(t.Aceite));
  if (inclui) g.wCampo(tcDat, "#08", "DATA_EMISSAO", 10, 10, 1, Data(t.DataDocumento));

  g.wGrupo("JUROS_MORA");
  g.wCampo(tcStr, "#09", "TIPO", 1, 20, 1, CodigoJurosToStr(t.CodigoMoraJuros));
  // An exempt title has no date from which interest could run, so the tag is not written for it.
  if (t.CodigoMoraJuros != TCodigoJuros::cjIsento) g.wCampo(tcDat, "#10", "DATA", 10, 10, 1, Data(t.DataMoraJuros));
  // A monthly rate goes as a percentage with four decimals; every other kind, exempt included,
  // goes as an amount with two. ValorMoraJuros is the source of both.
  if (t.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal)
    g.wCampo(tcDe4, "#12", "PERCENTUAL", 1, 15, 1, t.ValorMoraJuros);
  else
    g.wCampo(tcDe2, "#11", "VALOR", 1, 15, 1, t.ValorMoraJuros);
  g.wGrupo("/JUROS_MORA");

  g.wCampo(tcDe2, "#13", "VALOR_ABATIMENTO", 1, 15, 1, t.ValorAbatimento);

  g.wGrupo("POS_VENCIMENTO");
  // Either protest code, calendar or business days, asks for protest with its own day count; every
  // other code asks for the slip to be returned.
  if (t.CodigoNegativacao == TCodigoNegativacao::cnProtestarCorrido ||
      t.CodigoNegativacao == TCodigoNegativacao::cnProtestarUteis) {
    g.wCampo(tcStr, "#14", "ACAO", 1, 20, 1, "PROTESTAR");
    g.wCampo(tcInt, "#15", "NUMERO_DIAS", 3, 3, 1, t.DiasDeProtesto());
  } else {
    // The days run from the due date to DataBaixa: due on 1 March with write-off on 31 March gives
    // 30. A write-off date on or before the due date, or an unset one, gives 0.
    const int dias = t.DataBaixa > t.Vencimento() ? t.DataBaixa.Serial() - t.Vencimento().Serial() : 0;
    g.wCampo(tcStr, "#14", "ACAO", 1, 20, 1, "DEVOLVER");
    g.wCampo(tcInt, "#15", "NUMERO_DIAS", 3, 3, 1, dias);
  }
  g.wGrupo("/POS_VENCIMENTO");

  if (inclui) g.wCampo(tcStr, "#16", "CODIGO_MOEDA", 2, 2, 1, "9");

  const TSacado& s = t.Sacado;
  g.wGrupo("PAGADOR");
  if (inclui) g.wCampoCNPJCPF("#17", "#19", s.CNPJCPF);
  // The kind of person chooses the tag for the name; the text is the same field in both cases.
  // LerRetorno accepts either tag.
  if (s.Pessoa == TPessoaBoleto::pFisica)
    g.wCampo(tcStr, "#18", "NOME", 1, 40, 1, s.NomeSacado);
  else
    g.wCampo(tcStr, "#20", "RAZAO_SOCIAL", 1, 40, 1, s.NomeSacado);
  g.wGrupo("ENDERECO");
  g.wCampo(tcStr, "#21", "LOGRADOURO", 1, 40, 1, s.Logradouro);
  g.wCampo(tcStr, "#22", "BAIRRO", 1, 15, 1, s.Bairro);
  g.wCampo(tcStr, "#23", "CIDADE", 1, 15, 1, s.Cidade);
  g.wCampo(tcStr, "#24", "UF", 2, 2, 1, s.UF, "Sigla da UF");
  g.wCampo(tcStr, "#25", "CEP", 8, 8, 1, s.CEP, "CEP");
  g.wGrupo("/ENDERECO");
  g.wGrupo("/PAGADOR");

  const TSacadoAvalista& a = s.SacadoAvalista;
  // The guarantor's group exists only when a document is given; a name alone does not open it.
  if (!a.CNPJCPF.empty()) {
    g.wGrupo("SACADOR_AVALISTA");
    g.wCampoCNPJCPF("#26", "#28", a.CNPJCPF);
    if (a.Pessoa == TPessoaBoleto::pFisica)
      g.wCampo(tcStr, "#27", "NOME", 1, 40, 1, a.NomeAvalista);
    else
      g.wCampo(tcStr, "#29", "RAZAO_SOCIAL", 1, 40, 1, a.NomeAvalista);
    g.wGrupo("/SACADOR_AVALISTA");
  }

  // Both a figure and a date are required; with either missing the whole group is left out.
  // PercentualMulta holds money when MultaValorFixo is set and a rate otherwise.
  if (t.PercentualMulta > 0 && t.DataMulta.Serial() > 0) {
    g.wGrupo("MULTA");
    g.wCampo(tcDat, "#30", "DATA", 10, 10, 1, Data(t.DataMulta));
    if (t.MultaValorFixo)
      g.wCampo(tcDe2, "#31", "VALOR", 1, 15, 1, t.PercentualMulta);
    else
      g.wCampo(tcDe4, "#32", "PERCENTUAL", 1, 15, 1, t.PercentualMulta);
    g.wGrupo("/MULTA");
  }

  // The request has an amount and a percentage only: the other kinds go by what they are, percentages of
  // the nominal value as a percentage and the anticipation amounts as an amount.
  auto desconto = [&](Date data, TTipoDesconto tipo, Currency valor) {
    g.wGrupo("DESCONTO");
    g.wCampo(tcDat, "#33", "DATA", 10, 10, 1, Data(data));
    const bool percentual = tipo == TTipoDesconto::tdPercentualAteDataInformada ||
                            tipo == TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
                            tipo == TTipoDesconto::tdPercentualSobreValorNominalDiaUtil;
    if (percentual)
      g.wCampo(tcDe4, "#35", "PERCENTUAL", 1, 15, 1, valor);
    else
      g.wCampo(tcDe2, "#34", "VALOR", 1, 15, 1, valor);
    g.wGrupo("/DESCONTO");
  };
  // The first discount opens the group, so a second one without a first is not sent.
  if (t.ValorDesconto > Currency()) {
    g.wGrupo("DESCONTOS");
    desconto(t.DataDesconto, t.TipoDesconto, t.ValorDesconto);
    if (t.ValorDesconto2 > Currency() && !hibrido) desconto(t.DataDesconto2, t.TipoDesconto2, t.ValorDesconto2);
    g.wGrupo("/DESCONTOS");
  }

  g.wCampo(tcDe2, "#36", "VALOR_IOF", 1, 15, 0, t.ValorIOF);
  g.wCampo(tcStr, "#37", "IDENTIFICACAO_EMPRESA", 1, 25, 0, t.SeuNumero);

  if (!t.Mensagem.empty()) {
    g.wGrupo("FICHA_COMPENSACAO");
    g.wGrupo("MENSAGENS");
    for (const std::string& m : t.Mensagem) g.wCampo(tcStr, "#38", "MENSAGEM", 1, 40, 0, m);
    g.wGrupo("/MENSAGENS");
    g.wGrupo("/FICHA_COMPENSACAO");
  }
  // As in the group above, an empty source writes no group; here Instrucao1 alone decides, and
  // empty later instructions are skipped.
  if (!t.Instrucao1.empty()) {
    g.wGrupo("RECIBO_PAGADOR");
    g.wGrupo("MENSAGENS");
    for (const std::string* m : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3})
      if (!m->empty()) g.wCampo(tcStr, "#39", "MENSAGEM", 1, 40, 0, *m);
    g.wGrupo("/MENSAGENS");
    g.wGrupo("/RECIBO_PAGADOR");
  }
  if (!hibrido) {
    g.wGrupo("PAGAMENTO");
    g.wCampo(tcInt, "#40", "QUANTIDADE_PERMITIDA", 1, 2, 0, t.QtdePagamentoParcial);
    g.wCampo(tcStr, "#41", "TIPO", 1, 20, 1, TipoPagamentoToStr(t.TipoPagamento));
    // One filled limit is enough to send both as amounts: a minimum of 10 with no maximum goes as
    // 10 and 0. Percentages are used only when neither amount is positive.
    if (t.ValorMinPagamento > Currency() || t.ValorMaxPagamento > Currency()) {
      g.wCampo(tcDe2, "#42", "VALOR_MINIMO", 1, 15, 1, t.ValorMinPagamento);
      g.wCampo(tcDe2, "#42", "VALOR_MAXIMO", 1, 15, 1, t.ValorMaxPagamento);
    } else {
      g.wCampo(tcDe4, "#42", "PERCENTUAL_MINIMO", 1, 15, 1, t.PercentualMinPagamento);
      g.wCampo(tcDe4, "#42", "PERCENTUAL_MAXIMO", 1, 15, 1, t.PercentualMaxPagamento);
    }
    g.wGrupo("/PAGAMENTO");
  }
  g.wGrupo("/TITULO");
}

// An XML declaration is allowed only at the very start of a document, so it is cut from the
// message before the message is placed inside the Body. FPDadosMsg must already hold the finished
// message.
void TBoletoW_Caixa::DefinirEnvelopeSoap() {
  const std::string dados = qv::text::SemDeclaracaoXml(FPDadosMsg);
  FPEnvelopeSoap = "<" + FPSoapVersion + ":Envelope " + FPSoapEnvelopeAtributtes + "><" + FPSoapVersion + ":Body>" +
                   dados + "</" + FPSoapVersion + ":Body></" + FPSoapVersion + ":Envelope>";
}

bool TRetornoEnvio_Caixa::LerRetorno(TBoletoRetornoWS& r) {
  TLeitor& l = FLeitor;
  try {
    // With the prefix removed, the tags are found by their plain names; this has to come before
    // any reading.
    RemoverDoTexto({"sibar_base:"});
    l.Grupo = l.Arquivo;
    r.JSONEnvio = FEnvWS;
    // The configured operation is a starting value, replaced when the answer has a header with its
    // own OPERACAO.
    r.Header.Operacao = FMotorBoleto.Configuracoes().WebService.Operacao;
    r.CodRetorno = Texto(l, "COD_RETORNO");
    r.OriRetorno = Texto(l, "ORIGEM_RETORNO");
    r.MsgRetorno = Texto(l, "MSG_RETORNO");

    if (!l.rExtrai(1, "HEADER").empty()) {
      TBoletoHeader& h = r.Header;
      h.Versao = Texto(l, "VERSAO");
      h.Autenticacao = Texto(l, "AUTENTICACAO");
      h.Usuario_Servico = Texto(l, "USUARIO_SERVICO");
      h.Usuario = Texto(l, "USUARIO");
      bool ok = false;
      h.Operacao = StrToOperacao(ok, Texto(l, "OPERACAO"));
      h.Indice = Inteiro(l, "INDICE");
      h.Sistema_Origem = Texto(l, "SISTEMA_ORIGEM");
      h.Agencia = Inteiro(l, "UNIDADE");
      h.Id_Origem = Texto(l, "IDENTIFICADOR_ORIGEM");
      const dfe::TDateTime dh = dfe::ParaDataHora(l.rCampo(tcDatHorCFe, "DATA_HORA"));
      // The number's whole part is the day and its fraction the time of day: a fraction of 0.5
      // times 86400000 gives 43200000 ms, which is noon. Rounding avoids losing a millisecond to
      // the binary fraction.
      const auto dia = static_cast<std::int32_t>(std::floor(dh));
      h.Data_Hora = {Date::FromSerial(dia),
                     qv::data::Time::FromMs(static_cast<std::int32_t>(std::lround((dh - dia) * 86400000.0)))};
      h.Id_Processo = Texto(l, "ID_PROCESSO");
    }

    // An answer without data still counts as read; its return codes were taken above.
    if (l.rExtrai(1, "DADOS").empty()) return true;
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    const bool hibrido = Hibrido(FMotorBoleto);
    // Selects the DADOS group explicitly before its own fields are read. The number passed to
    // rExtrai is the nesting depth: DADOS at 1, CONSULTA_BOLETO at 2, TITULO at 3 and its groups
    // at 4.
    l.Grupo = l.Nivel[1];
    d.Excecao = Texto(l, "EXCECAO");
    if (!l.rExtrai(2, "CONTROLE_NEGOCIAL").empty()) {
      d.ControleNegocial.OriRetorno = Texto(l, "ORIGEM_RETORNO");
      d.ControleNegocial.CodRetorno = Texto(l, "COD_RETORNO");
      d.ControleNegocial.NSU = Texto(l, "NSU");
      if (!l.rExtrai(3, "MENSAGENS").empty()) {
        d.ControleNegocial.Retorno = Texto(l, "RETORNO");
        // The bank's message also serves as the slip's state, so the caller finds it in either
        // place.
        t.EstadoTituloCobranca = d.ControleNegocial.Retorno;
      }
    }
    if (!l.rExtrai(2, "COMPROVANTE").empty()) {
      d.Comprovante.Data = qv::data::DateTime(LerData(l, "DATA"), qv::data::Time());
      d.Comprovante.Hora = Texto(l, "HORA");
    }
    // An answer holds the result of one operation, so the first group found fills the
    // identification and ends the search.
    for (const char* grupo : {"INCLUI_BOLETO", "BAIXA_BOLETO", "ALTERA_BOLETO"}) {
      if (l.rExtrai(2, grupo).empty()) continue;
      d.IDBoleto.CodBarras = Texto(l, "CODIGO_BARRAS");
      d.IDBoleto.LinhaDig = Texto(l, "LINHA_DIGITAVEL");
      d.IDBoleto.NossoNum = Texto(l, "NOSSO_NUMERO");
      d.IDBoleto.URL = Texto(l, "URL");
      if (hibrido) t.EMV = Texto(l, "QRCODE");
      break;
    }
    // Only a query goes further; the other operations have given what they have.
    if (l.rExtrai(2, "CONSULTA_BOLETO").empty() || l.rExtrai(3, "TITULO").empty()) return true;
    // The slip's own fields must be read before any level 4 group is extracted: afterwards VALOR
    // would be looked up in the interest or penalty group instead.
    t.NumeroDocumento = Texto(l, "NUMERO_DOCUMENTO");
    t.Vencimento = LerData(l, "DATA_VENCIMENTO");
    t.ValorDocumento = Valor(l, "VALOR");
    t.EspecieDoc = Texto(l, "TIPO_ESPECIE");
    bool ok = false;
    t.Aceite = StrToAceite(ok, Texto(l, "FLAG_ACEITE"));
    t.DataDocumento = LerData(l, "DATA_EMISSAO");
    t.ValorAbatimento = Valor(l, "VALOR_ABATIMENTO");
    t.EspecieMod = std::to_string(Inteiro(l, "CODIGO_MOEDA"));
    t.ValorIOF = Valor(l, "VALOR_IOF");
    t.SeuNumero = Texto(l, "IDENTIFICACAO_EMPRESA");
    t.CodBarras = Texto(l, "CODIGO_BARRAS");
    t.LinhaDig = Texto(l, "LINHA_DIGITAVEL");
    t.URL = Texto(l, "URL");
    if (hibrido) t.EMV = Texto(l, "QRCODE");

    if (!l.rExtrai(4, "JUROS_MORA").empty()) {
      t.CodigoMoraJuros = StrToCodigoJuros(ok, Texto(l, "TIPO"));
      t.DataMoraJuros = LerData(l, "DATA");
      // Only a daily amount is read from VALOR; the other kinds read PERCENTUAL into the same
      // field.
      t.ValorMoraJuros = Valor(l, t.CodigoMoraJuros == TCodigoJuros::cjValorDia ? "VALOR" : "PERCENTUAL");
    }
    if (!l.rExtrai(4, "POS_VENCIMENTO").empty()) {
      t.CodigoNegativacao = StrToCodigoNegativacao(ok, Texto(l, "ACAO"));
      t.DiasDeProtesto = Inteiro(l, "NUMERO_DIAS");
    }
    if (!l.rExtrai(4, "PAGADOR").empty()) {
      t.Sacado.CNPJCPF = l.rCampoCNPJCPF();
      t.Sacado.NomeSacado = Texto(l, "NOME");
      // A company answers with RAZAO_SOCIAL instead of NOME, so the second tag is tried only when
      // the first is empty.
      if (t.Sacado.NomeSacado.empty()) t.Sacado.NomeSacado = Texto(l, "RAZAO_SOCIAL");
      if (!l.rExtrai(5, "ENDERECO").empty()) {
        t.Sacado.Logradouro = Texto(l, "LOGRADOURO");
        t.Sacado.Bairro = Texto(l, "BAIRRO");
        t.Sacado.Cidade = Texto(l, "CIDADE");
        t.Sacado.UF = Texto(l, "UF");
        t.Sacado.CEP = Texto(l, "CEP");
      }
    }
    if (!l.rExtrai(4, "SACADOR_AVALISTA").empty()) {
      t.SacadoAvalista.CNPJCPF = l.rCampoCNPJCPF();
      t.SacadoAvalista.NomeAvalista = Texto(l, "NOME");
      if (t.SacadoAvalista.NomeAvalista.empty()) t.SacadoAvalista.NomeAvalista = Texto(l, "RAZAO_SOCIAL");
    }
    if (!l.rExtrai(4, "MULTA").empty()) {
      t.DataMulta = LerData(l, "DATA");
      t.PercentualMulta = Decimal(l, "VALOR");
      t.CodigoMulta = TCodigoMulta::cmValorFixo;
      // The group does not say which kind it holds: a zero amount means that a percentage was
      // sent, which is read with four decimals and changes the code.
      if (t.PercentualMulta == 0) {
        t.PercentualMulta = l.rCampo(tcDe4, "PERCENTUAL").AsDouble();
        t.CodigoMulta = TCodigoMulta::cmPercentual;
      }
    }
    if (!l.rExtrai(4, "DESCONTOS").empty()) {
      // A discount without an amount carries a percentage: it is read as one.
      auto desconto = [&](int item, Date& data, Currency& valor) {
        // A missing item returns at once and leaves its date and value as they were.
        if (l.rExtrai(5, "DESCONTO", "", item).empty()) return;
        data = LerData(l, "DATA");
        valor = Valor(l, "VALOR");
        if (valor != Currency()) {
          // One code serves both discounts, so a filled second one has the last word on the kind.
          t.CodigoDesconto = TCodigoDesconto::cdValorFixo;
        } else {
          valor = Currency::FromDouble(l.rCampo(tcDe4, "PERCENTUAL").AsDouble());
          if (valor != Currency()) t.CodigoDesconto = TCodigoDesconto::cdPercentual;
        }
      };
      desconto(1, t.DataDesconto, t.ValorDesconto);
      desconto(2, t.DataDesconto2, t.ValorDesconto2);
    }
    // Reads the numbered MENSAGEM items from 1 until one is missing or the maximum is reached,
    // handing each position and text to the given function.
    auto mensagens = [&](const char* grupo, std::size_t maximo, auto&& guarda) {
      if (l.rExtrai(4, grupo).empty() || l.rExtrai(5, "MENSAGENS").empty()) return;
      for (std::size_t i = 1; i <= maximo; ++i) {
        if (l.rExtrai(6, "MENSAGEM", "", static_cast<int>(i)).empty()) break;
        guarda(i, Texto(l, "MENSAGEM"));
      }
    };
    // The largest size_t value stands for no limit: the list ends at the first missing item.
    mensagens("FICHA_COMPENSACAO", static_cast<std::size_t>(-1),
              [&](std::size_t, std::string m) { t.Mensagem.push_back(std::move(m)); });
    // Three at most, because the record has three instruction fields; the position chooses which
    // one is filled.
    mensagens("RECIBO_PAGADOR", 3, [&](std::size_t i, std::string m) {
      (i == 1 ? t.Instrucao1 : i == 2 ? t.Instrucao2 : t.Instrucao3) = std::move(m);
    });
    if (!l.rExtrai(4, "PAGAMENTO").empty()) {
      t.QtdePagamentoParcial = Inteiro(l, "QUANTIDADE_PERMITIDA");
      t.TipoPagamento = StrToTipoPagamento(ok, Texto(l, "TIPO"));
      t.ValorMinPagamento = Valor(l, "VALOR_MINIMO");
      t.ValorMaxPagamento = Valor(l, "VALOR_MAXIMO");
      // Amounts and percentages are both read, whichever pair the answer brought; the percentages
      // keep four decimals, as GerarTitulo writes them.
      t.PercentualMinPagamento = Currency::FromDouble(l.rCampo(tcDe4, "PERCENTUAL_MINIMO").AsDouble());
      t.PercentualMaxPagamento = Currency::FromDouble(l.rCampo(tcDe4, "PERCENTUAL_MAXIMO").AsDouble());
    }
    return true;
  } catch (const std::exception&) {
    // What was read before the bad value stays; the caller learns the reading failed.
    return false;
  }
}

}  // namespace qv::boleto
