#include "bankslips/bancos/BancoCresol.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::SoDigitos;

struct TComando240 {
  T tipo;
  std::string_view codigo;
};
constexpr TComando240 kComandos240[] = {
    {T::toRemessaBaixar, "02"},
    {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"},
    {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaProtestar, "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "11"},
};

constexpr TLinhaEspecie kEspecies240[] = {{"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"},
                                     {"DSI", "04"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                                     {"RC", "17"}, {"ND", "19"}, {"BDP", "32"}};

std::string Data8(Date data, bool quando) { return quando && !data.IsZero() ? data.Formata("ddmmyyyy") : "00000000"; }

}  // namespace

TZIRoBancoCresol::TZIRoBancoCresol(TZIRoBanco& owner) : TZIRoBancoCresolSCRS(owner) {
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  // Its own CNAB 240, which the bank it derives from has not, under the confederation's name.
  LayoutsRecusados.remessa240 = false;
  NomeHeader240 = "CRESOL CONFEDERAÇÃO";
  Numero = 133;
  Digito = 3;
  Nome = "Cresol";
  NumeroCorrespondente = 0;
  CodigosMoraAceitos = "012";
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
}

std::string TZIRoBancoCresol::DefineCodigoMulta(const TZIRoTitulo& titulo) const {
  return titulo.PercentualMulta > 0 ? "2" : "1";
}

int TZIRoBancoCresol::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TZIRoLayoutRemessa::c240 ? 38 : 71;
}

void TZIRoBancoCresol::IniciaRemessa240(int NumeroRemessa) {
  TZIRoBancoCresolSCRS::IniciaRemessa240(NumeroRemessa);
  FNumeroSequencialRegistroNoLote = 0;
}

std::string TZIRoBancoCresol::GerarRegistroTransacao240(TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  TZIRoSacado& s = titulo.Sacado;
  const std::string& numero = titulo.NossoNumero();
  const bool semNumero = numero.find_first_not_of('0') == std::string::npos;
  std::string nossoNumero = numero;
  if (!semNumero) {
    nossoNumero = MontarCampoNossoNumero(titulo);
    nossoNumero.erase(nossoNumero.find('-'), 1);
  }
  std::string comando = "01";
  for (const auto& k : kComandos240)
    if (k.tipo == titulo.OcorrenciaOriginal.Tipo) comando = std::string(k.codigo);
  std::string emissao = " ";
  switch (c.ResponEmissao) {
    case TZIRoResponEmissao::tbCliEmite: emissao = "2"; break;
    case TZIRoResponEmissao::tbBancoEmite: emissao = "1"; break;
    case TZIRoResponEmissao::tbBancoReemite: emissao = "3"; break;
    case TZIRoResponEmissao::tbBancoNaoReemite: emissao = "4"; break;
    default: break;  // the bank gives no code for a pre-issued title
  }
  s.Pessoa = SoDigitos(s.CNPJCPF).size() < 12 ? TZIRoPessoa::pFisica : TZIRoPessoa::pJuridica;
  const std::string especie = CodigoDaEspecie(kEspecies240, titulo.EspecieDoc, "99");
  const bool protesto = titulo.DiasDeProtesto() > 0;
  if (titulo.CodigoMora().empty() && titulo.ValorMoraJuros > 0) {
    if (titulo.CodigoMoraJuros == TZIRoCodigoJuros::cjValorDia) titulo.SetCodigoMora("1");
    else if (titulo.CodigoMoraJuros == TZIRoCodigoJuros::cjTaxaMensal) titulo.SetCodigoMora("2");
    else throw EZIRoBoletoException("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
  }
  const auto centavos = [](double valor) { return static_cast<std::int64_t>(std::nearbyint(valor * 100)); };
  const auto inicio = [&](TRegistroCNAB& r, const char* segmento) {
    InicioSegmento240(r, static_cast<int>(++FNumeroSequencialRegistroNoLote), segmento, comando);
  };

  TRegistroCNAB p(240, IdentificaTitulo(&titulo));
  inicio(p, "P");
  p.Zeros(18, 22, SoDigitos(c.Agencia()))
      .Constante(23, 23, "0")
      .Zeros(24, 35, SoDigitos(c.Conta()))
      .Zeros(36, 36, c.ContaDigito.substr(0, 1))
      .Brancos(37, 37)
      .ZerosFixos(38, 45)
      .Zeros(46, 57, nossoNumero)
      .Texto(58, 58, titulo.Carteira().substr(0, 1))
      .Constante(59, 60, "00")
      .Texto(61, 61, emissao)
      .Constante(62, 62, titulo.CarteiraEnvio == TZIRoCarteiraEnvio::tceCedente ? "2" : "1")
      .Texto(63, 77, titulo.NumeroDocumento)
      .Data(78, 85, titulo.Vencimento(), "ddmmyyyy")
      .Valor(86, 100, titulo.ValorDocumento(), "ValorDocumento")
      .ZerosFixos(101, 105)
      .Brancos(106, 106)
      .Texto(107, 108, especie)
      .Constante(109, 109, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(110, 117, titulo.DataDocumento, "ddmmyyyy")
      .Texto(118, 118, titulo.CodigoMora().empty() ? "0" : titulo.CodigoMora().substr(0, 1))
      .Texto(119, 126, Data8(titulo.DataMoraJuros, titulo.ValorMoraJuros > 0))
      .Numero(127, 141, centavos(titulo.ValorMoraJuros), "ValorMoraJuros")
      .Texto(142, 142, TipoDescontoToString(titulo.TipoDesconto))
      .Texto(143, 150, Data8(titulo.DataDesconto, titulo.ValorDesconto.Raw() > 0))
      .Valor(151, 165, titulo.ValorDesconto.Raw() > 0 ? titulo.ValorDesconto : qv::data::Currency(), "ValorDesconto")
      .Valor(166, 180, titulo.ValorIOF, "ValorIOF")
      .Valor(181, 195, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(196, 220, titulo.SeuNumero)
      .Constante(221, 221, protesto ? "1" : "3")
      .Numero(222, 223, protesto ? titulo.DiasDeProtesto() : 0, "DiasDeProtesto")
      .Constante(224, 224, "0")
      .Brancos(225, 227)
      .Constante(228, 229, "09")
      .ZerosFixos(230, 240);
  std::string segmentos = p.Linha();

  TRegistroCNAB q(240, IdentificaTitulo(&titulo));
  inicio(q, "Q");
  q.Constante(18, 18, s.Pessoa == TZIRoPessoa::pFisica ? "1" : "2");
  PagadorSegmentoQ(q, s);
  q.Constante(154, 154, "0").ZerosFixos(155, 169).Brancos(170, 209).Constante(210, 212, "000").Brancos(213, 240);
  segmentos += "\r\n" + q.Linha();

  const bool semDesconto2 = titulo.TipoDesconto2 == TZIRoTipoDesconto::tdNaoConcederDesconto;
  const bool semDesconto3 = titulo.TipoDesconto3 == TZIRoTipoDesconto::tdNaoConcederDesconto;
  if (!semDesconto2 || !semDesconto3 || titulo.PercentualMulta > 0) {
    const auto valor = [](bool com, qv::data::Currency v) { return com && v.Raw() > 0 ? v : qv::data::Currency(); };
    TRegistroCNAB r(240, IdentificaTitulo(&titulo));
    inicio(r, "R");
    r.Texto(18, 18, TipoDescontoToString(titulo.TipoDesconto2))
        .Texto(19, 26, Data8(titulo.DataDesconto2, !semDesconto2))
        .Valor(27, 41, valor(!semDesconto2, titulo.ValorDesconto2), "ValorDesconto2")
        .Texto(42, 42, TipoDescontoToString(titulo.TipoDesconto3))
        .Texto(43, 50, Data8(titulo.DataDesconto3, !semDesconto3))
        .Valor(51, 65, valor(!semDesconto3, titulo.ValorDesconto3), "ValorDesconto3")
        .Texto(66, 66, DefineCodigoMulta(titulo))
        .Texto(67, 74, DefineDataMulta(titulo, "ddmmyyyy"))
        .Numero(75, 89, titulo.PercentualMulta > 0 ? centavos(titulo.PercentualMulta) : 0, "PercentualMulta")
        .Brancos(90, 199)
        .ZerosFixos(200, 215)
        .Brancos(216, 216)
        .ZerosFixos(217, 228)
        .Brancos(229, 230)
        .Constante(231, 231, "0")
        .Brancos(232, 240);
    segmentos += "\r\n" + r.Linha();
  }
  QtdRegsLote = static_cast<int>(FNumeroSequencialRegistroNoLote);
  return segmentos;
}

}  // namespace qv::boleto
