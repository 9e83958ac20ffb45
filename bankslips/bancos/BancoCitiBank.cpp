#include "bankslips/bancos/BancoCitiBank.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

std::string Inscricao(TZIRoPessoa p) {
  return p == TZIRoPessoa::pFisica ? "1" : p == TZIRoPessoa::pJuridica ? "2" : "9";
}

}  // namespace

namespace {

using HCit = TDadoHeader240;
using FCit = TFormaColuna;

// Citibank's file header: the beneficiary's code in place of the agreement, agency zeros, the account's digits
// alone, "CITIBANK", layout 040 and density 01600.
constexpr TColunaHeader240 kHeaderArquivo240Citi[] = {
    {1, 3, HCit::Banco},        {4, 7, HCit::Constante, FCit::Texto, "0000"}, {8, 8, HCit::Constante, FCit::Texto, "0"},
    {9, 17, HCit::Brancos},     {18, 18, HCit::TipoInscricao},         {19, 32, HCit::CNPJCPF, FCit::Zeros},
    {33, 52, HCit::CodigoCedente}, {53, 57, HCit::Constante, FCit::Texto, "00000"}, {58, 58, HCit::Brancos},
    {59, 70, HCit::ContaSoDigitos, FCit::Zeros}, {71, 72, HCit::Brancos}, {73, 102, HCit::NomeCedente},
    {103, 132, HCit::Texto, FCit::Texto, "CITIBANK"}, {133, 142, HCit::Brancos},
    {143, 143, HCit::Constante, FCit::Texto, "1"}, {144, 151, HCit::DataArquivo}, {152, 157, HCit::Hora},
    {158, 163, HCit::NumeroRemessa}, {164, 166, HCit::Constante, FCit::Texto, "040"},
    {167, 171, HCit::Constante, FCit::Texto, "01600"}, {172, 240, HCit::Brancos},
};
// And its lot header, of layout 030, without the remittance's number.
constexpr TColunaHeader240 kHeaderLote240Citi[] = {
    {1, 3, HCit::Banco},        {4, 7, HCit::Constante, FCit::Texto, "0001"}, {8, 8, HCit::Constante, FCit::Texto, "1"},
    {9, 9, HCit::Constante, FCit::Texto, "R"}, {10, 11, HCit::Constante, FCit::Texto, "01"}, {12, 13, HCit::Brancos},
    {14, 16, HCit::Constante, FCit::Texto, "030"}, {17, 17, HCit::Brancos}, {18, 18, HCit::TipoInscricao},
    {19, 33, HCit::CNPJCPF, FCit::Zeros}, {34, 53, HCit::CodigoCedente}, {54, 58, HCit::Constante, FCit::Texto, "00000"},
    {59, 59, HCit::Brancos},    {60, 71, HCit::ContaSoDigitos, FCit::Zeros}, {72, 73, HCit::Brancos},
    {74, 103, HCit::NomeCedente}, {104, 183, HCit::Brancos},
    {184, 191, HCit::Constante, FCit::Texto, "00000000"}, {192, 199, HCit::DataArquivo},
    {200, 207, HCit::Constante, FCit::Texto, "00000000"}, {208, 240, HCit::Brancos},
};

}  // namespace

TZIRoBancoCitiBank::TZIRoBancoCitiBank(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  ColunasHeaderArquivo240 = kHeaderArquivo240Citi;
  ColunasHeaderLote240 = kHeaderLote240Citi;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  LayoutsRecusados.remessa400 = true;
  Digito = 5;
  Nome = "CITIBANK";
  Numero = 745;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 5;
  TamanhoConta = 12;
  TamanhoCarteira = 3;
}

void TZIRoBancoCitiBank::EhObrigatorioAgenciaDV() const {}
void TZIRoBancoCitiBank::EhObrigatorioContaDV() const {}

std::string TZIRoBancoCitiBank::DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const {
  return titulo.NossoNumero();
}

std::string TZIRoBancoCitiBank::MontarCodigoBarras(const TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const std::string conta = SoDigitos(c.Conta() + c.ContaDigito);
  const std::string nn = titulo.NossoNumero() + CalcularDigitoVerificador(titulo);
  const std::string campoLivre = "3" + ZerosAEsquerda(titulo.Carteira(), 3) +
                                 ZerosAEsquerda(conta.size() > 1 ? conta.substr(1, 9) : std::string(), 9) +
                                 ZerosAEsquerda(nn.substr(0, 12), 12);
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

std::string TZIRoBancoCitiBank::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  const std::string& agencia = c.Agencia();
  std::string r = agencia.size() > 5 ? agencia.substr(agencia.size() - 5) : agencia;
  if (!Apara(c.AgenciaDigito).empty()) r += "-" + c.AgenciaDigito;
  r += "/" + c.Conta();
  if (!Apara(c.ContaDigito).empty()) r += "-" + c.ContaDigito;
  return r;
}

std::string TZIRoBancoCitiBank::GerarRegistroTransacao240(TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const TZIRoSacadoAvalista& a = s.SacadoAvalista;
  const std::string id = IdentificaTitulo(&titulo);
  std::string movimento = "01";
  switch (titulo.OcorrenciaOriginal.Tipo) {
    case T::toRemessaBaixar: movimento = "02"; break;
    case T::toRemessaConcederAbatimento: movimento = "04"; break;
    case T::toRemessaConcederDesconto: movimento = "07"; break;
    case T::toRemessaAlterarVencimento: movimento = "06"; break;
    case T::toRemessaProtestar: movimento = "09"; break;
    case T::toRemessaSustarProtesto: movimento = "11"; break;
    default: break;
  }
  const bool dm = qv::text::IguaisSemCaixa(titulo.EspecieDoc, "DM") || qv::text::IguaisSemCaixa(titulo.EspecieDoc, "DMI");
  const bool protesto = !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento();
  const bool baixa = !titulo.DataBaixa.IsZero() && titulo.DataBaixa > titulo.Vencimento();
  // Issue codes beyond the company's and the bank's are the bank's to issue.
  const char* emissao = c.ResponEmissao == TZIRoResponEmissao::tbCliEmite ? "2" : "1";
  std::string avalistaDoc = a.CNPJCPF;
  avalistaDoc.resize(15, '0');
  const std::string tipoAvalista =
      avalistaDoc == std::string(15, '0') ? "0" : Inscricao(a.Pessoa);
  std::string endereco = s.Logradouro;
  if (!s.Numero.empty()) endereco += ", " + s.Numero;
  const std::string cep = ZerosAEsquerda(SoDigitos(s.CEP), 8);

  int sequencia = QtdRegsLote;
  const auto inicio = [&](TRegistroCNAB& r, const char* segmento) {
    InicioSegmento240(r, ++sequencia, segmento, movimento);
  };
  TRegistroCNAB p(240, id);
  inicio(p, "P");
  p.Constante(18, 22, "00000")
      .Brancos(23, 23)
      .Zeros(24, 35, SoDigitos(c.Conta()))
      .Brancos(36, 37)
      .Texto(38, 49, titulo.NossoNumero() + CalcularDigitoVerificador(titulo))
      .Brancos(50, 57)
      .Texto(58, 58, c.Modalidade.substr(0, 1))
      .Constante(59, 59, "1")
      .Brancos(60, 60)
      .Constante(61, 61, emissao)
      .Brancos(62, 62)
      .Texto(63, 72, titulo.NumeroDocumento)
      .Brancos(73, 77)
      .Data(78, 85, titulo.Vencimento(), "ddmmyyyy")
      .Valor(86, 100, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(101, 105, "00000")
      .Brancos(106, 106)
      .Constante(107, 108, dm ? "03" : "99")
      .Constante(109, 109, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(110, 117, titulo.DataDocumento, "ddmmyyyy")
      .Constante(118, 118, "1")
      .Constante(119, 126, "00000000")
      .Numero(127, 141, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Constante(142, 142, "1")
      .Data(143, 150, titulo.ValorDesconto.Raw() == 0 ? Date() : titulo.Vencimento(), "ddmmyyyy")
      .Valor(151, 165, titulo.ValorDesconto, "ValorDesconto")
      .Valor(166, 180, titulo.ValorIOF, "ValorIOF")
      .Valor(181, 195, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(196, 220, titulo.NumeroDocumento)
      .Constante(221, 221, protesto ? "1" : "3")
      .Numero(222, 223, protesto ? titulo.DataProtesto().Serial() - titulo.Vencimento().Serial() : 0,
              "DiasDeProtesto")
      .Constante(224, 224, baixa ? "1" : "2")
      .Brancos(225, 227)
      .Constante(228, 229, "09")
      .ZerosFixos(230, 239)
      .Brancos(240, 240);
  TRegistroCNAB q(240, id);
  inicio(q, "Q");
  q.Constante(18, 18, Inscricao(s.Pessoa))
      .Zeros(19, 33, SoDigitos(s.CNPJCPF))
      .Texto(34, 73, s.NomeSacado)
      .Texto(74, 113, Apara(endereco))
      .Texto(114, 128, s.Bairro)
      .Constante(129, 133, cep.substr(0, 5))
      .Constante(134, 136, cep.substr(cep.size() - 3))
      .Texto(137, 151, s.Cidade)
      .Texto(152, 153, s.UF)
      .Constante(154, 154, tipoAvalista)
      .Texto(155, 169, avalistaDoc.substr(0, 15))
      .Texto(170, 209, a.NomeAvalista)
      .ZerosFixos(210, 218)
      .Brancos(219, 240);
  QtdRegsLote = sequencia;
  ++QtdRegsCobranca;
  VlrRegsCobranca += titulo.ValorDocumento().ToDouble();
  return p.Linha() + "\r\n" + q.Linha();
}

}  // namespace qv::boleto
