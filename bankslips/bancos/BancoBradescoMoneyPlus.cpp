#include "bankslips/bancos/BancoBradescoMoneyPlus.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/BancoUniprimeNortePR.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The remittance codes of each layout; a kind without a row is a registration, "01".
constexpr TLinhaMovimento kMovimentos240MoneyPlus[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {5, T::toRemessaCancelarAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {7, T::toRemessaConcederDesconto},
    {8, T::toRemessaCancelarDesconto},
    {9, T::toRemessaProtestar},
    {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {11, T::toRemessaCancelarInstrucaoProtesto},
    {13, T::toRemessaDispensarJuros},
    {15, T::toRemessaDispensarMulta},
    {31, T::toRemessaAlterarNomeEnderecoSacado},
    {45, T::toRemessaNegativacaoSemProtesto},
    {46, T::toRemessaBaixaTituloNegativadoSemProtesto},
};
// Uniprime's CNAB 400 codes, with its cancellations.
constexpr TLinhaMovimento kCancelamentos400MoneyPlus[] = {
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
};

}  // namespace

TZIRoBancoBradescoMoneyPlus::TZIRoBancoBradescoMoneyPlus(TZIRoBanco& owner) : TZIRoBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  Numero = 274;
  Digito = 7;
  Nome = "MONEYPLUS";
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  DensidadeGravacao = "06250";
  ModuloMultiplicadorInicial = 2;
  ModuloMultiplicadorFinal = 7;
  CodParametroMovimento = "MX";
}

std::string TZIRoBancoBradescoMoneyPlus::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

std::string TZIRoBancoBradescoMoneyPlus::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  return Ultimos(c.Agencia(), 4) + " / " + std::to_string(NumeroOuZero(c.Conta())) + "-" + c.ContaDigito;
}

double TZIRoBancoBradescoMoneyPlus::PercentualMultaRemessa(const TZIRoTitulo& titulo) const {
  return bradesco::MultaPercentual(titulo);
}

void TZIRoBancoBradescoMoneyPlus::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const bool versao2 = LayoutVersaoArquivo == 2;
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  const bool nfe = !titulo.ListaDadosNFe.empty();
  const std::string primeiraMensagem = titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front();

  TRegistroCNAB r(nfe ? 444 : 400, id);
  r.Constante(1, 1, "1")
      .ZerosFixos(2, 6)
      .Constante(7, 7, "0")
      .ZerosFixos(8, 12)
      .ZerosFixos(13, 19)
      .Constante(20, 21, "00")
      .Numero(22, 24, NumeroOuZero(Apara(titulo.Carteira())), "Carteira")
      .Numero(25, 29, NumeroOuZero(SoDigitos(c.Agencia())), "Agência")
      .Numero(30, 36, NumeroOuZero(SoDigitos(c.Conta())), "Conta")
      .Texto(37, 37, PrimeiroOuZero(Apara(c.ContaDigito)))
      .Texto(38, 52, titulo.SeuNumero)
      .Brancos(53, 62)
      .Constante(63, 65, versao2 ? "274" : "000")
      .Constante(66, 66, titulo.PercentualMulta > 0 ? "2" : "0")
      .Numero(67, 70, std::llround(PercentualMultaRemessa(titulo) * 100), "PercentualMulta")
      .Zeros(71, 81, nn.numero)
      .Texto(82, 82, nn.digito)
      .Valor(83, 92, titulo.ValorDescontoAntDia, "ValorDescontoAntDia")
      .Texto(93, 93, versao2 ? " " : DefineCarteiraEnvio(titulo))
      .Texto(94, 94, versao2 ? " " : "N")
      .Brancos(95, 105)
      .Texto(106, 106, versao2 ? " " : "2")
      .Texto(107, 108, versao2 ? "01" : "  ")
      .Texto(109, 110, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo))
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "000")
      .Constante(143, 147, "00000")
      .Texto(148, 149, DefineEspecieDoc(titulo))
      .Constante(150, 150, "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, versao2 ? std::string() : MontarInstrucoesProtestoBaixa(titulo))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, DefineTipoInscricaoSacado(titulo))
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + " " + s.Numero + " " + s.Complemento)
      .Texto(315, 326, s.Mensagem)
      .Texto(327, 334, s.CEP);
  if (versao2)
    r.Texto(335, 394, primeiraMensagem);
  else
    r.Texto(335, 335, DefineTipoInscricaoAvalista(titulo))
        .Zeros(336, 349, SoDigitos(s.SacadoAvalista.CNPJCPF))
        .Texto(350, 389, s.SacadoAvalista.NomeAvalista)
        .Brancos(390, 394);
  r.Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  if (nfe) r.Texto(401, 444, titulo.ListaDadosNFe.front().ChaveNFe);

  std::vector<std::string> registros{qv::text::Maiusculas(r.Linha())};
  const std::string mensagem = MontaInstrucoesCNAB400(titulo, static_cast<int>(aRemessa.size()) + 1);
  if (!mensagem.empty()) registros.push_back(qv::text::Maiusculas(mensagem));
  if (versao2 && !Apara(s.SacadoAvalista.NomeAvalista).empty()) {
    const TZIRoSacadoAvalista& a = s.SacadoAvalista;
    // The guarantor's city and state in 20 and 2 columns: the record keeps 400.
    TRegistroCNAB g(400, id);
    g.Constante(1, 1, "7")
        .Texto(2, 46, a.Logradouro)
        .Texto(47, 54, a.CEP)
        .Texto(55, 74, a.Cidade)
        .Texto(75, 76, a.UF)
        .Brancos(77, 366)
        .Zeros(367, 369, titulo.Carteira())
        .Zeros(370, 374, SoDigitos(c.Agencia()))
        .Zeros(375, 381, c.Conta())
        .Zeros(382, 382, c.ContaDigito)
        .Zeros(383, 393, titulo.NossoNumero())
        .Texto(394, 394, CalcularDigitoVerificador(titulo))
        .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size() + registros.size()) + 1, "Sequência do registro");
    registros.push_back(qv::text::Maiusculas(g.Linha()));
  }
  // Every record of the title is built before any is appended: a title that fails adds nothing.
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

std::string TZIRoBancoBradescoMoneyPlus::GerarRegistroTransacao240(TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const auto& lista = Componente().ListadeBoletos();
  int posicao = 0;
  for (std::size_t i = 0; i < lista.size(); ++i)
    if (lista[i].get() == &titulo) posicao = static_cast<int>(i);
  const std::string movimento = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
  const Date vencimento = titulo.Vencimento();
  const bool protesto = !titulo.DataProtesto().IsZero() && titulo.DiasDeProtesto() > 0;
  const bool baixa = !titulo.DataBaixa.IsZero() && titulo.DataBaixa > vencimento;
  const std::string cep = ZerosAEsquerda(SoDigitos(s.CEP), 8);

  TRegistroCNAB p(240, id);
  InicioSegmento240(p, 3 * posicao + 1, "P", movimento);
  p.Zeros(18, 22, SoDigitos(c.Agencia()))
      .Texto(23, 23, PrimeiroOuZero(c.AgenciaDigito))
      .Zeros(24, 35, c.Conta())
      .Texto(36, 36, PrimeiroOuZero(c.ContaDigito))
      .Brancos(37, 37)
      .Zeros(38, 40, titulo.Carteira())
      .ZerosFixos(41, 45)
      .Zeros(46, 56, titulo.NossoNumero())
      .Texto(57, 57, CalcularDigitoVerificador(titulo))
      .Texto(58, 58, DefineCaracTitulo(titulo))
      .Constante(59, 60, "11")
      .Texto(61, 61, DefineResponsavelEmissao())
      .Texto(62, 62, DefineResponsavelEmissao())
      .Texto(63, 77, titulo.NumeroDocumento)
      .Data(78, 85, vencimento, "ddmmyyyy")
      .Valor(86, 100, titulo.ValorDocumento(), "ValorDocumento")
      .ZerosFixos(101, 105)
      .Constante(106, 106, "0")
      .Texto(107, 108, DefineEspecieDoc(titulo))
      .Texto(109, 109, DefineAceite(titulo))
      .Data(110, 117, titulo.DataDocumento, "ddmmyyyy")
      .Texto(118, 118, DefineCodigoMoraJuros(titulo))
      .Texto(119, 126, DefineDataMoraJuros(titulo, "ddmmyyyy"))
      .Numero(127, 141, titulo.ValorMoraJuros > 0 ? std::llround(titulo.ValorMoraJuros * 100) : 0, "ValorMoraJuros")
      .Texto(142, 142, DefineCodigoDesconto(titulo))
      .Texto(143, 150, DefineDataDesconto(titulo, "ddmmyyyy"))
      .Valor(151, 165, titulo.ValorDesconto > 0 ? titulo.ValorDesconto : qv::data::Currency(), "ValorDesconto")
      .Valor(166, 180, titulo.ValorIOF, "ValorIOF")
      .Valor(181, 195, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(196, 220, titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero)
      .Texto(221, 221, protesto ? DefineTipoDiasProtesto(titulo) : "3")
      .Numero(222, 223, protesto ? titulo.DiasDeProtesto() : 0, "DiasDeProtesto")
      .Constante(224, 224, baixa ? "1" : "2")
      .Numero(225, 227, baixa ? titulo.DataBaixa.Serial() - vencimento.Serial() : 0, "DiasDeBaixa")
      .Constante(228, 229, "09")
      .ZerosFixos(230, 239)
      .Brancos(240, 240);

  TRegistroCNAB q(240, id);
  InicioSegmento240(q, 3 * posicao + 2, "Q", movimento);
  q.Constante(18, 18, s.Pessoa == TZIRoPessoa::pJuridica ? "2" : "1")
      .Zeros(19, 33, SoDigitos(s.CNPJCPF))
      .Texto(34, 73, s.NomeSacado)
      .Texto(74, 113, s.Logradouro + " " + s.Numero + " " + s.Complemento)
      .Texto(114, 128, s.Bairro)
      .Texto(129, 133, cep.substr(0, 5))
      .Texto(134, 136, cep.substr(5))
      .Texto(137, 151, s.Cidade)
      .Texto(152, 153, s.UF)
      .Constante(154, 154, "0")
      .ZerosFixos(155, 169)
      .Brancos(170, 209)
      .ZerosFixos(210, 212)
      .Brancos(213, 240);

  TRegistroCNAB rr(240, id);
  InicioSegmento240(rr, 3 * posicao + 3, "R", movimento);
  rr.Constante(18, 18, "0")
      .ZerosFixos(19, 26)
      .ZerosFixos(27, 41)
      .Constante(42, 42, "0")
      .ZerosFixos(43, 50)
      .ZerosFixos(51, 65)
      .Texto(66, 66, DefineCodigoMulta(titulo))
      .Texto(67, 74, DefineDataMulta(titulo, "ddmmyyyy"))
      .Numero(75, 89, titulo.PercentualMulta > 0 ? std::llround(titulo.PercentualMulta * 100) : 0, "PercentualMulta")
      .Brancos(90, 199)
      .ZerosFixos(200, 207)
      .ZerosFixos(208, 210)
      .ZerosFixos(211, 215)
      .Brancos(216, 216)
      .ZerosFixos(217, 228)
      .Brancos(229, 230)
      .Constante(231, 231, "3")
      .Brancos(232, 240);
  return p.Linha() + "\r\n" + q.Linha() + "\r\n" + rr.Linha();
}

std::string TZIRoBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const {
  return sisprime::MotivoRejeicao(tipo, codigo);
}

std::string TZIRoBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo,
                                                                  std::string_view codigo) const {
  const auto n = NumeroDoTexto(codigo);
  return n ? CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n)) : std::string();
}

TZIRoTipoOcorrencia TZIRoBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int codigo) const {
  return uniprime::TipoRemessa(codigo, kCancelamentos400MoneyPlus);
}

std::string TZIRoBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const {
  if (Componente().LayoutRemessa == TZIRoLayoutRemessa::c240) return CodigoDoMovimento(kMovimentos240MoneyPlus, tipo);
  return uniprime::CodigoRemessa(tipo, kCancelamentos400MoneyPlus);
}

}  // namespace qv::boleto
