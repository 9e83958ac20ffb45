#include "bankslips/ws/BoletoWBancoBrasilAPI.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/OAuth.h"
#include "bankslips/ws/RetornoJSON.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using Json = nlohmann::ordered_json;
using T = TTipoOcorrencia;
namespace wj = wsjson;

namespace {

const std::pair<std::string_view, int> kEspecies[] = {
    {"CH", 1},   {"DM", 2},   {"DMI", 3},  {"DS", 4},  {"DSI", 5},  {"DR", 6},  {"LC", 7},  {"NCC", 8},
    {"NCE", 9},  {"NCI", 10}, {"NCR", 11}, {"NP", 12}, {"NPR", 13}, {"TM", 14}, {"TS", 15}, {"NS", 16},
    {"RC", 17},  {"FAT", 18}, {"ND", 19},  {"AP", 20}, {"ME", 21},  {"PC", 22}};

bool Tem(Date d) { return d.Serial() > 0; }
double Valor(Currency c) { return c.ToDouble(); }

std::string AsciiMaiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}


// The bank's free text: upper case, blanks, "-", ".", digits, A to Z and the accented upper-case vowels.
std::string CampoBeneficiario(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& l : linhas) texto += l;
  const std::string latin = qv::text::Utf8ParaWindows1252(qv::text::Maiusculas(texto));
  std::string filtrado;
  for (const char ch : latin) {
    const auto c = static_cast<unsigned char>(ch);
    const bool vogal = (c >= 0xC0 && c <= 0xC5) || (c >= 0xC8 && c <= 0xCF) || (c >= 0xD2 && c <= 0xD6) ||
                       (c >= 0xD9 && c <= 0xDC);
    if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || vogal)
      filtrado += ch;
  }
  return std::string(qv::text::Apara(qv::text::Windows1252ParaUtf8(filtrado.substr(0, 30))));
}

}  // namespace

namespace bbjson {

// Compared as written: a species in lower case is read as a number, as any other text.
std::int64_t Especie(const std::string& especie) {
  for (const auto& [sigla, codigo] : kEspecies)
    if (especie == sigla) return codigo;
  return wj::ParaInteiro(especie);
}

std::string Data(Date d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.Dia(), d.Mes(), d.Ano());
  return b;
}

Json Desconto(TTipoDesconto tipo, Date data, Currency valor) {
  Json d;
  d["tipo"] = static_cast<int>(tipo);
  d["dataExpiracao"] = Data(data);
  if (tipo == TTipoDesconto::tdValorFixoAteDataInformada) d["valor"] = valor.ToDouble();
  if (tipo == TTipoDesconto::tdPercentualAteDataInformada) d["porcentagem"] = valor.ToDouble();
  return d;
}

std::int64_t TipoJuros(const TTitulo& t) {
  const std::string c(qv::text::Apara(t.CodigoMora()));
  return qv::text::TodosDigitos(c) && !c.empty() ? wj::ParaInteiro(c) : 3;
}

Json Juros(const TTitulo& t) {
  Json m;
  const std::int64_t tipo = TipoJuros(t);
  m["tipo"] = tipo;
  if (tipo == 1) m["valor"] = t.ValorMoraJuros;
  if (tipo == 2) m["porcentagem"] = t.ValorMoraJuros;
  return m;
}

}  // namespace bbjson

using bbjson::Data;
using bbjson::TipoJuros;

TBoletoW_BancoBrasil_API::TBoletoW_BancoBrasil_API(TBoletoWS& ABoletoWS) : TBoletoWSRESTJson(ABoletoWS) {
  if (FOAuth) {
    const bool homologacao = FOAuth->Ambiente == dfeConversao::taHomologacao;
    FOAuth->SetURL(Endereco(homologacao ? kTokenHomologacao : kTokenProducao));
    FOAuth->Payload = homologacao;
  }
}

void TBoletoW_BancoBrasil_API::DefinirParamOAuth() {
  TBoletoWSREST::DefinirParamOAuth();
  FOAuth->SetURL(Endereco(FOAuth->Ambiente == dfeConversao::taHomologacao ? kTokenHomologacao : kTokenProducao));
}

std::string TBoletoW_BancoBrasil_API::Convenio() const { return wj::Digitos(FBoleto->Cedente().Convenio); }

std::string TBoletoW_BancoBrasil_API::NossoNumero() const {
  return FTitulo ? FBoleto->Banco().MontarCampoNossoNumero(*FTitulo) : std::string();
}

void TBoletoW_BancoBrasil_API::DefinirURL() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  const std::string base =
      Endereco(ws.Ambiente == dfeConversao::taProducao ? kProducao : kHomologacao);
  const std::string chave = "?gw-dev-app-key=" + FBoleto->Cedente().CedenteWS.KeyUser;
  const std::string convenio = "&numeroConvenio=" + Convenio();
  switch (ws.Operacao) {
    case TOperacao::tpInclui: FPURL = base + "/boletos" + chave; break;
    case TOperacao::tpAltera: FPURL = base + "/boletos/" + NossoNumero() + chave; break;
    case TOperacao::tpBaixa: FPURL = base + "/boletos/" + NossoNumero() + "/baixar" + chave; break;
    case TOperacao::tpConsulta: FPURL = base + "/boletos" + chave + "&" + Filtro(); break;
    case TOperacao::tpConsultaDetalhe: FPURL = base + "/boletos/" + NossoNumero() + chave + convenio; break;
    case TOperacao::tpPIXCriar: FPURL = base + "/boletos/" + NossoNumero() + "/gerar-pix" + chave; break;
    case TOperacao::tpPIXCancelar: FPURL = base + "/boletos/" + NossoNumero() + "/cancelar-pix" + chave; break;
    case TOperacao::tpPIXConsultar: FPURL = base + "/boletos/" + NossoNumero() + "/pix" + chave + convenio; break;
    default: OperacaoNaoImplementada();
  }
}

void TBoletoW_BancoBrasil_API::GerarDados() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  switch (op) {
    case TOperacao::tpInclui:
    case TOperacao::tpBaixa:
    case TOperacao::tpPIXCriar:
    case TOperacao::tpPIXCancelar: FMetodoHTTP = TMetodoHTTP::htPOST; break;
    case TOperacao::tpAltera: FMetodoHTTP = TMetodoHTTP::htPATCH; break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
    case TOperacao::tpPIXConsultar: FMetodoHTTP = TMetodoHTTP::htGET; break;
    default: OperacaoNaoImplementada();
  }
  FPDadosMsg.clear();
  // A filter the bank would refuse stops here, before the token is asked for.
  if (op == TOperacao::tpConsulta) Filtro();
  if (!FTitulo) return;
  if (op == TOperacao::tpInclui) {
    FPDadosMsg = Inclusao();
  } else if (op == TOperacao::tpAltera) {
    FPDadosMsg = Alteracao();
  } else if (op == TOperacao::tpBaixa || op == TOperacao::tpPIXCriar || op == TOperacao::tpPIXCancelar) {
    Json j;
    j["numeroConvenio"] = wj::NumeroDosDigitos(Convenio());
    FPDadosMsg = j.dump();
  }
}

std::string TBoletoW_BancoBrasil_API::Inclusao() const {
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  // A document the bank types as a number cannot carry letters: its digits alone would name someone else.
  auto inscricao = [&](const std::string& documento, const char* campo) {
    for (const char ch : documento)
      if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
        throw EBoletoWSException(ClassName() + ": o campo " + campo + " do título " + t.NumeroDocumento +
                                     " tem letras (" + documento + "); o banco o aceita só com números");
    const std::string d = wj::Digitos(documento);
    return std::pair<int, std::int64_t>{d.size() == 11 ? 1 : 2, wj::NumeroDosDigitos(d)};
  };
  Json j;
  j["numeroConvenio"] = wj::NumeroDosDigitos(Convenio());
  j["numeroCarteira"] = wj::NumeroDosDigitos(t.Carteira());
  j["numeroVariacaoCarteira"] = wj::NumeroDosDigitos(c.Modalidade);
  j["codigoModalidade"] = c.CaracTitulo == TCaracTitulo::tcVinculada ? 4 : 1;
  j["dataEmissao"] = Data(t.DataDocumento);
  j["dataVencimento"] = Data(t.Vencimento());
  j["valorOriginal"] = Valor(t.ValorDocumento());
  j["valorAbatimento"] = Valor(t.ValorAbatimento);
  j["quantidadeDiasProtesto"] = Tem(t.DataProtesto()) ? t.DataProtesto().Serial() - t.Vencimento().Serial() : 0;
  if (Tem(t.DataLimitePagto)) {
    j["indicadorAceiteTituloVencido"] = "S";
    j["numeroDiasLimiteRecebimento"] = t.DataLimitePagto.Serial() - t.Vencimento().Serial();
  }
  j["codigoAceite"] = t.Aceite == TAceiteTitulo::atSim ? "A" : "N";
  j["codigoTipoTitulo"] = bbjson::Especie(t.EspecieDoc);
  j["descricaoTipoTitulo"] = t.EspecieDoc;
  if (t.TipoPagamento == TTipo_Pagamento::tpAceita_Qualquer_Valor) j["indicadorPermissaoRecebimentoParcial"] = "S";
  j["numeroTituloBeneficiario"] = wj::Primeiros(AsciiMaiusculas(std::string(qv::text::Apara(t.NumeroDocumento))), 15);
  j["campoUtilizacaoBeneficiario"] = CampoBeneficiario(t.Mensagem);
  j["numeroTituloCliente"] = NossoNumero();
  j["mensagemBloquetoOcorrencia"] = AsciiMaiusculas(
      wj::Primeiros(std::string(qv::text::Apara(t.Instrucao1 + " " + t.Instrucao2 + " " + t.Instrucao3)), 165));
  if (Tem(t.DataDesconto)) j["desconto"] = bbjson::Desconto(t.TipoDesconto, t.DataDesconto, t.ValorDesconto);
  if (Tem(t.DataDesconto2))
    j["segundoDesconto"] = bbjson::Desconto(t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2);
  if (t.ValorMoraJuros > 0) {
    TTitulo& mutavel = *FTitulo;
    if (t.CodigoMora().empty()) {
      switch (t.CodigoMoraJuros) {
        case TCodigoJuros::cjValorDia: mutavel.SetCodigoMora("1"); break;
        case TCodigoJuros::cjTaxaMensal: mutavel.SetCodigoMora("2"); break;
        case TCodigoJuros::cjIsento: mutavel.SetCodigoMora("3"); break;
        default: break;
      }
    }
    j["jurosMora"] = bbjson::Juros(t);
  }
  if (Tem(t.DataMulta)) {
    Json m;
    const int tipo = t.PercentualMulta <= 0 ? 0 : t.MultaValorFixo ? 1 : 2;
    m["tipo"] = tipo;
    if (tipo != 0) m["data"] = Data(t.DataMulta);
    if (tipo == 1) m["valor"] = t.PercentualMulta;
    if (tipo == 2) m["porcentagem"] = t.PercentualMulta;
    j["multa"] = m;
  }
  const TSacado& s = t.Sacado;
  const auto [tipoPagador, numeroPagador] = inscricao(s.CNPJCPF, "numeroInscricao do pagador");
  if (wj::Digitos(s.CNPJCPF).empty() || wj::Digitos(s.CEP).empty())
    throw EBoletoWSException(ClassName() + ": o pagador do título " + t.NumeroDocumento +
                                 " precisa de CNPJ/CPF e CEP com números");
  Json p;
  p["tipoInscricao"] = tipoPagador;
  p["numeroInscricao"] = numeroPagador;
  p["nome"] = s.NomeSacado;
  p["endereco"] = s.Logradouro + " " + s.Numero;
  p["cep"] = wj::NumeroDosDigitos(s.CEP);
  p["cidade"] = s.Cidade;
  p["bairro"] = s.Bairro;
  p["uf"] = s.UF;
  j["pagador"] = p;
  const TSacadoAvalista& a = s.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    const auto [tipo, numero] = inscricao(a.CNPJCPF, "numeroInscricao do beneficiário final");
    Json b;
    b["tipoInscricao"] = tipo;
    b["numeroInscricao"] = numero;
    b["nome"] = a.NomeAvalista;
    j["beneficiarioFinal"] = b;
  }
  if (t.DiasDeNegativacao() > 0) {
    j["quantidadeDiasNegativacao"] = t.DiasDeNegativacao();
    j["orgaoNegativador"] = wj::ParaInteiro(t.OrgaoNegativador);
  }
  j["indicadorPix"] = c.CedenteWS.IndicadorPix ? "S" : "N";
  return j.dump();
}

std::string TBoletoW_BancoBrasil_API::Alteracao() const {
  const TTitulo& t = *FTitulo;
  Json j;
  j["numeroConvenio"] = wj::NumeroDosDigitos(Convenio());
  // The two discounts of a change: each only when it has an amount, its value or percentage by its kind.
  auto descontos = [&](const char* valor, const char* percentual, const char* data) {
    Json d;
    auto um = [&](const char* ordem, TTipoDesconto tipo, Currency v, Date dt) {
      if (v <= Currency()) return;
      d[std::string("tipo") + ordem + "Desconto"] = static_cast<int>(tipo);
      if (tipo == TTipoDesconto::tdValorFixoAteDataInformada) d[std::string(valor) + ordem + "Desconto"] = Valor(v);
      if (tipo == TTipoDesconto::tdPercentualAteDataInformada)
        d[std::string(percentual) + ordem + "Desconto"] = Valor(v);
      d[std::string(data) + ordem + "Desconto"] = Data(dt);
    };
    um("Primeiro", t.TipoDesconto, t.ValorDesconto, t.DataDesconto);
    um("Segundo", t.TipoDesconto2, t.ValorDesconto2, t.DataDesconto2);
    return d;
  };
  const bool temDesconto = t.ValorDesconto > Currency() || t.ValorDesconto2 > Currency();
  switch (t.OcorrenciaOriginal.Tipo) {
    case T::toRemessaConcederAbatimento:
      j["indicadorIncluirAbatimento"] = "S";
      if (t.ValorAbatimento > Currency()) j["abatimento"] = {{"valorAbatimento", Valor(t.ValorAbatimento)}};
      break;
    case T::toRemessaCancelarAbatimento:
      j["indicadorAlterarAbatimento"] = "S";
      if (t.ValorAbatimento > Currency()) j["alteracaoAbatimento"] = {{"novoValorAbatimento", Valor(t.ValorAbatimento)}};
      break;
    case T::toRemessaConcederDesconto:
      j["indicadorAtribuirDesconto"] = "S";
      if (temDesconto) j["desconto"] = descontos("valor", "percentual", "data");
      break;
    case T::toRemessaAlterarVencimento:
      j["indicadorNovaDataVencimento"] = "S";
      if (Tem(t.Vencimento())) j["alteracaoData"] = {{"novaDataVencimento", Data(t.Vencimento())}};
      break;
    case T::toRemessaProtestar:
      j["indicadorProtestar"] = "S";
      if (t.DiasDeProtesto() > 0) j["protesto"] = {{"quantidadeDiasProtesto", t.DiasDeProtesto()}};
      break;
    case T::toRemessaSustarProtesto: j["indicadorSustacaoProtesto"] = "S"; break;
    case T::toRemessaCancelarInstrucaoProtesto: j["indicadorCancelarProtesto"] = "S"; break;
    case T::toRemessaDispensarJuros: j["indicadorDispensarJuros"] = "S"; break;
    case T::toRemessaAlterarNomeEnderecoSacado:
      j["indicadorAlterarEnderecoPagador"] = "S";
      if (!t.SeuNumero.empty())
        j["alteracaoEndereco"] = {{"enderecoPagador", t.Sacado.Logradouro}, {"bairroPagador", t.Sacado.Bairro},
                                  {"cidadePagador", t.Sacado.Cidade},      {"UFPagador", t.Sacado.UF},
                                  {"CEPPagador", t.Sacado.CEP}};
      break;
    case T::toRemessaAlterarSeuNumero:
      j["indicadorAlterarSeuNumero"] = "S";
      if (!t.SeuNumero.empty()) j["alteracaoSeuNumero"] = {{"codigoSeuNumero", t.SeuNumero}};
      break;
    case T::toRemessaCobrarJurosMora:
      j["indicadorCobrarJuros"] = "S";
      if (t.ValorMoraJuros > 0) {
        Json m;
        const std::int64_t tipo = TipoJuros(t);
        m["tipoJuros"] = tipo;
        if (tipo == 1) m["valorJuros"] = t.ValorMoraJuros;
        if (tipo == 2) m["taxaJuros"] = t.ValorMoraJuros;
        j["juros"] = m;
      }
      break;
    case T::toRemessaAlterarMulta:
      j["indicadorCobrarMulta"] = "S";
      if (Tem(t.DataMulta)) {
        Json m;
        const int tipo = t.PercentualMulta <= 0 ? 3 : t.MultaValorFixo ? 1 : 2;
        m["tipoMulta"] = tipo;
        m["dataInicioMulta"] = Data(t.DataMulta);
        if (tipo == 1) m["valorMulta"] = t.PercentualMulta;
        if (tipo == 2) m["taxaMulta"] = t.PercentualMulta;
        j["multa"] = m;
      }
      break;
    case T::toRemessaDispensarMulta: j["indicadorDispensarMulta"] = "S"; break;
    case T::toRemessaAlterarDesconto:
      j["indicadorAlterarDesconto"] = "S";
      if (temDesconto) j["alteracaoDesconto"] = descontos("novoValor", "novoPercentual", "novaDataLimite");
      break;
    case T::toRemessaNaoConcederDesconto:
      j["indicadorAlterarDataDesconto"] = "S";
      if (Tem(t.DataDesconto) || Tem(t.DataDesconto2)) {
        Json d = Json::object();
        if (Tem(t.DataDesconto)) d["novaDataLimitePrimeiroDesconto"] = Data(t.DataDesconto);
        if (Tem(t.DataDesconto2)) d["novaDataLimiteSegundoDesconto"] = Data(t.DataDesconto2);
        j["alteracaoDataDesconto"] = d;
      }
      break;
    case T::toRemessaAlterarPrazoLimiteRecebimento:
      j["indicadorAlterarPrazoBoletoVencido"] = "S";
      if (!t.SeuNumero.empty())
        j["alteracaoPrazo"] = {{"quantidadeDiasAceite", std::abs(t.DataLimitePagto.Serial() - t.Vencimento().Serial())}};
      break;
    case T::toRemessaNegativacaoSemProtesto:
      j["indicadorNegativar"] = "S";
      if (t.DiasDeNegativacao() >= 1)
        j["negativacao"] = {{"quantidadeDiasNegativacao", t.DiasDeNegativacao()}, {"tipoNegativacao", 1}};
      break;
    default: break;
  }
  return j.dump();
}

std::string TBoletoW_BancoBrasil_API::Filtro() const {
  const TBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
  const TCedente& c = FBoleto->Cedente();
  if (f.indicadorSituacao == TIndicadorSituacaoBoleto::isbNenhum)
    throw EBoletoWSException(ClassName() + " Obrigatório informar o indicadorSituacao diferente de isbNenhum. ");
  if (c.Agencia().empty()) throw EBoletoWSException(ClassName() + " Obrigatório informar o agenciaBeneficiario. ");
  if (c.Conta().empty()) throw EBoletoWSException(ClassName() + " Obrigatório informar o contaBeneficiario. ");
  std::vector<std::string> p;
  auto par = [&](const std::string& nome, const std::string& valor) { p.push_back(nome + "=" + valor); };
  par("indicadorSituacao", f.indicadorSituacao == TIndicadorSituacaoBoleto::isbBaixado ? "B" : "A");
  if (f.contaCaucao > 0) par("contaCaucao", std::to_string(f.contaCaucao));
  par("agenciaBeneficiario", wj::Digitos(c.Agencia()));
  par("contaBeneficiario", wj::Digitos(c.Conta()));
  if (f.carteira > 0) par("carteiraConvenio", std::to_string(f.carteira));
  if (f.carteiraVariacao > 0) par("variacaoCarteiraConvenio", std::to_string(f.carteiraVariacao));
  if (f.modalidadeCobranca > 0) par("modalidadeCobranca", std::to_string(f.modalidadeCobranca));
  const std::string doc = wj::Digitos(f.cnpjCpfPagador);
  if (doc.size() == 14) {
    par("cnpjPagador", doc.substr(0, 12));
    par("digitoCNPJPagador", doc.substr(12));
  } else if (doc.size() == 11) {
    par("cpfPagador", doc.substr(0, 9));
    par("digitoCPFPagador", doc.substr(9));
  }
  const std::pair<const char*, const TDataPeriodo*> periodos[] = {
      {"Vencimento", &f.dataVencimento}, {"Registro", &f.dataRegistro}, {"Movimento", &f.dataMovimento}};
  for (const auto& [nome, periodo] : periodos) {
    if (Tem(periodo->DataInicio)) par(std::string("dataInicio") + nome, Data(periodo->DataInicio));
    if (Tem(periodo->DataFinal)) par(std::string("dataFim") + nome, Data(periodo->DataFinal));
  }
  if (f.codigoEstadoTituloCobranca > 0) par("codigoEstadoTituloCobranca", std::to_string(f.codigoEstadoTituloCobranca));
  if (f.boletoVencido != TIndicadorBoletoVencido::ibvNenhum)
    par("boletoVencido", f.boletoVencido == TIndicadorBoletoVencido::ibvSim ? "S" : "N");
  if (f.indiceContinuidade > 0) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15Lg", f.indiceContinuidade);
    par("indice", b);
  }
  std::string r;
  for (const std::string& s : p) r += (r.empty() ? "" : "&") + s;
  return r;
}

namespace {

const wj::TRespostaVazia kVazias[] = {
    {404, "", "NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.", ""},
    {503, "ERRO INTERNO BB",
     "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde.",
     "ERRO INTERNO nos servidores do Banco do Brasil."}};

const std::pair<int, const char*> kEstados[] = {
    {1, "NORMAL"}, {2, "MOVIMENTO CARTÓRIO"}, {3, "EM CARTÓRIO"}, {4, "TÍTULO COM OCORRÊNCIA DE CARTÓRIO"},
    {5, "PROTESTADO ELETRÔNICO"}, {6, "LIQUIDADO"}, {7, "BAIXADO"}, {8, "TÍTULO COM PENDENCIA DE CARTÓRIO"},
    {9, "TÍTULO PROTESTADO MANUAL"}, {10, "TÍTULO BAIXADO/PAGO EM CARTÓRIO"}, {11, "TÍTULO LIQUIDADO/PROTESTADO"},
    {12, "TÍTULO LIQUID/PGCRTO"}, {13, "TÍTULO PROTESTADO AGUARDANDO BAIXA"}, {14, "TÍTULO EM LIQUIDAÇÃO"},
    {15, "TÍTULO AGENDADO"}, {16, "TÍTULO CREDITADO"}, {17, "PAGO EM CHEQUE - AGUARD. LIQUIDAÇÃO"},
    {18, "PAGO PARCIALMENTE"}, {19, "PAGO PARCIALMENTE CREDITADO"}, {21, "TÍTULO AGENDADO COMPE"},
    {80, "EM PROCESSAMENTO (ESTADO TRANSITÓRIO"}};

const std::pair<int, const char*> kBaixas[] = {
    {1, "BAIXADO POR SOLICITAÇÃO"}, {2, "ENTREGA FRANCO PAGAMENTO"}, {9, "COMANDADA BANCO"},
    {10, "COMANDADA CLIENTE - ARQUIVO"}, {11, "COMANDADA CLIENTE - ONLINE"}, {12, "DECURSO PRAZO - CLIENTE"},
    {13, "DECURSO PRAZO - BANCO"}, {15, "PROTESTADO"}, {31, "LIQUIDADO ANTERIORMENTE"},
    {32, "HABILITADO EM PROCESSO"}, {35, "TRANSFERIDO PARA PERDAS"}, {51, "REGISTRADO INDEVIDAMENTE"},
    {90, "BAIXA AUTOMÁTICA"}};

const char* TextoDe(std::span<const std::pair<int, const char*>> tabela, std::int64_t codigo) {
  for (const auto& [c, t] : tabela)
    if (c == codigo) return t;
  return nullptr;
}

Currency Moeda(const Json& o, std::string_view chave) { return Currency::FromDouble(wj::Numero(o, chave)); }
Date DataBB(const Json& o, std::string_view chave) { return wj::DataPontos(wj::Texto(o, chave)); }

void CopiaIdentificacao(TBoletoDadosRet& d) {
  d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
  d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
  d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
}

// The Pix members, inside the registration's "qrCode" object or named "qrCode.url" and so on at the top.
void LerPix(const Json& o, TBoletoTituloRet& t, const std::string& prefixo) {
  t.UrlPix = wj::Texto(o, prefixo + "url");
  t.TxId = wj::Texto(o, prefixo + "txId");
  t.EMV = wj::Texto(o, prefixo + "emv");
}

}  // namespace

std::string TRetornoEnvio_BancoBrasil_API::TrataNossoNumero(const std::string& numero) {
  if (numero.size() != 20) return {};
  std::string r = numero.substr(10);
  const auto p = r.find_first_not_of('0');
  return p == std::string::npos ? "0" : r.substr(p);
}

bool TRetornoEnvio_BancoBrasil_API::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  const TOperacao op = r.Header.Operacao;
  bool resultado = true;
  if (wj::LerRespostaVazia(r, FRetWS, HTTPResultCode, kVazias, resultado)) return resultado;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  if (!j.is_object()) throw EBoletoWSException(ClassName() + ": a resposta do banco não é um objeto JSON");
  r.JSON = j.dump();
  try {
    std::size_t rejeicoes = r.ListaRejeicao().size();
    if (HTTPResultCode > 399) {
      const Json& erros = wj::Lista(j, "erros");
      for (const Json& e : erros) {
        if (wj::Texto(e, "codigo").empty() && wj::Texto(e, "mensagem").empty() && wj::Texto(e, "ocorrencia").empty())
          wj::Rejeitar(r, e, "codigoMensagem", "versaoMensagem", "textoMensagem");
        else
          wj::Rejeitar(r, e, "codigo", "versao", "mensagem", "ocorrencia");
      }
      if (erros.empty() && !wj::Texto(j, "error").empty()) wj::Rejeitar(r, j, "statusCode", "error", "message");
    }
    if (r.ListaRejeicao().size() != rejeicoes) return true;
    TBoletoDadosRet& d = r.DadosRet;
    TBoletoTituloRet& t = d.TituloRet;
    switch (op) {
      case TOperacao::tpInclui:
        d.IDBoleto.CodBarras = wj::Texto(j, "codigoBarraNumerico");
        d.IDBoleto.LinhaDig = wj::Texto(j, "linhaDigitavel");
        d.IDBoleto.NossoNum = wj::Texto(j, "numero");
        CopiaIdentificacao(d);
        t.Carteira = wj::Texto(j, "numeroCarteira");
        t.Modalidade = static_cast<int>(wj::Inteiro(j, "numeroVariacaoCarteira"));
        t.CodigoCliente = wj::Numero(j, "codigoCliente");
        t.Contrato = wj::Texto(j, "numeroContratoCobranca");
        t.NossoNumeroCorrespondente = TrataNossoNumero(d.IDBoleto.NossoNum);
        LerPix(wj::Objeto(j, "qrCode"), t, "");
        break;
      case TOperacao::tpConsultaDetalhe: {
        d.IDBoleto.CodBarras = wj::Texto(j, "textoCodigoBarrasTituloCobranca");
        d.IDBoleto.LinhaDig = wj::Texto(j, "codigoLinhaDigitavel");
        d.IDBoleto.NossoNum = wj::Texto(j, "id");
        CopiaIdentificacao(d);
        t.NossoNumeroCorrespondente = TrataNossoNumero(d.IDBoleto.NossoNum);
        t.Carteira = wj::Texto(j, "numeroCarteiraCobranca");
        t.Modalidade = static_cast<int>(wj::Inteiro(j, "numeroVariacaoCarteiraCobranca"));
        t.Contrato = wj::Texto(j, "numeroContratoCobranca");
        t.NumeroDocumento = wj::Texto(j, "numeroTituloCedenteCobranca");
        t.DataRegistro = t.DataMovimento = DataBB(j, "dataRegistroTituloCobranca");
        t.Vencimento = DataBB(j, "dataVencimentoTituloCobranca");
        t.ValorDocumento = Moeda(j, "valorOriginalTituloCobranca");
        t.CodigoEstadoTituloCobranca = wj::Texto(j, "codigoEstadoTituloCobranca");
        const char* estado = TextoDe(kEstados, wj::Inteiro(j, "codigoEstadoTituloCobranca"));
        t.EstadoTituloCobranca = estado ? estado : "";
        t.CodigoCanalTituloCobranca = wj::Texto(j, "codigoCanalPagamento");
        t.DataDocumento = DataBB(j, "dataEmissaoTituloCobranca");
        t.DataCredito = DataBB(j, "dataCreditoLiquidacao");
        t.DataBaixa = DataBB(j, "dataRecebimentoTitulo");
        t.ValorAtual = wj::Numero(j, "valorAtualTituloCobranca");
        t.ValorPago = Moeda(j, "valorPagoSacado");
        t.ValorRecebido = Moeda(j, "valorCreditoCedente");
        t.ValorMoraJuros = Moeda(j, "valorJuroMoraRecebido");
        t.ValorDesconto = Moeda(j, "valorDescontoUtilizado");
        t.ValorOutrosCreditos = Moeda(j, "valorOutroRecebido");
        t.ValorIOF = Moeda(j, "valorImpostoSobreOprFinanceirasRecebidoTitulo");
        t.ValorAbatimento = Moeda(j, "valorAbatimentoTotal");
        t.valorAbatimentoTituloCobranca = Moeda(j, "valorAbatimentoTituloCobranca");
        t.PercentualMulta = Moeda(j, "valorMultaRecebido").ToDouble();
        t.MultaValorFixo = true;
        if (const char* baixa = TextoDe(kBaixas, wj::Inteiro(j, "codigoTipoBaixaTitulo"))) t.EstadoTituloCobranca = baixa;
        t.CodigoOcorrenciaCartorio = std::to_string(wj::Inteiro(j, "codigoOcorrenciaCartorio"));
        t.Sacado.NomeSacado = wj::Texto(j, "nomeSacadoCobranca");
        t.Sacado.Logradouro = wj::Texto(j, "textoEnderecoSacadoCobranca");
        t.Sacado.Bairro = wj::Texto(j, "nomeBairroSacadoCobranca");
        t.Sacado.Cidade = wj::Texto(j, "nomeMunicipioSacadoCobranca");
        break;
      }
      case TOperacao::tpBaixa:
        t.Contrato = wj::Texto(j, "numeroContratoCobranca");
        t.DataBaixa = DataBB(j, "dataBaixa");
        t.HoraBaixa = wj::Texto(j, "horarioBaixa");
        break;
      case TOperacao::tpAltera:
        t.Contrato = wj::Texto(j, "numeroContratoCobranca");
        d.Comprovante.Data = qv::data::DateTime(DataBB(j, "dataAtualizacao"), qv::data::Time());
        d.Comprovante.Hora = wj::Texto(j, "horarioAtualizacao");
        break;
      case TOperacao::tpPIXCriar:
      case TOperacao::tpPIXCancelar: LerPix(j, t, "qrCode."); break;
      case TOperacao::tpPIXConsultar:
        d.IDBoleto.NossoNum = t.NossoNumero = wj::Texto(j, "id");
        t.ValorDocumento = Moeda(j, "valorOriginalTituloCobranca");
        t.DataRegistro = DataBB(j, "dataRegistroTituloCobranca");
        LerPix(j, t, "qrCode.");
        break;
      default: break;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetornoEnvio_BancoBrasil_API::LerListaRetorno() {
  wj::TListaRetornos lista(FMotorBoleto, HTTPResultCode, FEnvWS);
  TBoletoRetornoWS& primeiro = lista.Primeiro();
  bool resultado = true;
  if (wj::LerRespostaVazia(primeiro, FRetWS, HTTPResultCode, kVazias, resultado)) return resultado;
  const Json j = qv::text::LeJsonExterno<Json>(FRetWS, "A resposta do banco");
  if (!j.is_object()) throw EBoletoWSException(ClassName() + ": a resposta do banco não é um objeto JSON");
  primeiro.JSON = j.dump();
  try {
    for (const Json& e : wj::Lista(j, "erros"))
      wj::Rejeitar(primeiro, e, "codigoMensagem", "versaoMensagem", "textoMensagem", "codigoRetorno");
    if (!wj::Texto(j, "error").empty()) wj::Rejeitar(primeiro, j, "statusCode", "error", "message");
    if (!primeiro.ListaRejeicao().empty()) return true;
    const bool continua = wj::Texto(j, "indicadorContinuidade") == "S";
    const int proximo = static_cast<int>(wj::Inteiro(j, "proximoIndice"));
    for (const Json& b : wj::Lista(j, "boletos")) {
      TBoletoRetornoWS& r = lista.Proximo();
      r.indicadorContinuidade = continua;
      r.proximoIndice = proximo;
      TBoletoDadosRet& d = r.DadosRet;
      TBoletoTituloRet& t = d.TituloRet;
      d.IDBoleto.CodBarras.clear();
      d.IDBoleto.LinhaDig.clear();
      d.IDBoleto.NossoNum = wj::Texto(b, "numeroBoletoBB");
      CopiaIdentificacao(d);
      t.NossoNumeroCorrespondente = TrataNossoNumero(d.IDBoleto.NossoNum);
      t.DataRegistro = DataBB(b, "dataRegistro");
      t.Vencimento = DataBB(b, "dataVencimento");
      t.ValorDocumento = Moeda(b, "valorOriginal");
      t.Carteira = wj::Digitos(wj::Texto(b, "carteiraConvenio"));
      t.Modalidade = static_cast<int>(wj::Inteiro(b, "variacaoCarteiraConvenio"));
      t.CodigoEstadoTituloCobranca = wj::Digitos(wj::Texto(b, "codigoEstadoTituloCobranca"));
      t.EstadoTituloCobranca = wj::Texto(b, "estadoTituloCobranca");
      t.Contrato = wj::Texto(b, "contrato");
      t.DataMovimento = DataBB(b, "dataMovimento");
      t.DataCredito = DataBB(b, "dataCredito");
      t.ValorAtual = wj::Numero(b, "valorAtual");
      t.ValorPago = Moeda(b, "valorPago");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
