#include "bankslips/bancos/BancoUnicredSC.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

struct Especie {
  std::string_view sigla;
  std::string_view codigo;
};
constexpr Especie kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                                 {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

}  // namespace

TZIRoBancoUnicredSC::TZIRoBancoUnicredSC(TZIRoBanco& owner) : TZIRoBancoUnicredRS(owner) {
  Digito = 2;
  Nome = "BRADESCO";
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  CodParametroMovimento = "MX";
  ModuloMultiplicadorFinal = 7;
}

std::string TZIRoBancoUnicredSC::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const std::string& conta = c.Conta();
  return ZerosAEsquerda(SoDigitos(c.Agencia()), TamanhoAgencia) + CodigoCarteira(titulo) +
         ZerosAEsquerda(titulo.NossoNumero(), 11) +
         ZerosAEsquerda(conta.size() > 7 ? conta.substr(conta.size() - 7) : conta, 7) + "0";
}

std::string TZIRoBancoUnicredSC::DefineEspecieDoc(const TZIRoTitulo& titulo) const {
  const std::string_view especie = Apara(titulo.EspecieDoc);
  for (const auto& e : kEspecies)
    if (especie == e.sigla) return std::string(e.codigo);
  return titulo.EspecieDoc;
}

void TZIRoBancoUnicredSC::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  const auto numero = [](std::string_view texto) {
    return std::to_string(NumeroDoTexto(SoDigitos(texto)).value_or(0));
  };
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "1")
      .Brancos(2, 20)
      .Constante(21, 21, "0")
      .Constante(22, 24, "009")
      .Constante(25, 25, "0")
      .Zeros(26, 29, numero(c.Agencia()))
      .Zeros(30, 36, numero(c.Conta()))
      .Texto(37, 37, c.ContaDigito)
      .Texto(38, 62, titulo.SeuNumero)
      .Constante(63, 65, "000")
      .Constante(66, 66, titulo.PercentualMulta > 0 ? "2" : "0")
      .Numero(67, 70, titulo.PercentualMulta > 0 ? std::llround(titulo.PercentualMulta * 100) : 0, "PercentualMulta")
      .Zeros(71, 81, nn.numero)
      .Zeros(82, 82, nn.digito.empty() ? "0" : nn.digito)
      .Valor(83, 92, titulo.ValorDescontoAntDia, "ValorDescontoAntDia")
      .Constante(93, 93, "2")
      .Brancos(94, 105)
      .Constante(106, 106, "2")
      .Brancos(107, 108)
      .Texto(109, 110, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo))
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "000")
      .Constante(143, 147, "00000")
      .Texto(148, 149, DefineEspecieDoc(titulo))
      .Constante(150, 150, "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, MontarInstrucoesProtestoBaixa(titulo))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, DefineTipoInscricaoSacado(titulo))
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + " " + s.Numero)
      .Texto(315, 326, titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front())
      .Texto(327, 334, s.CEP)
      .Texto(335, 354, s.Bairro)
      .Texto(355, 392, s.Cidade)
      .Texto(393, 394, s.UF)
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  std::string detalhe = qv::text::Maiusculas(r.Linha());
  const std::string mensagem = MontaInstrucoesCNAB400(titulo, static_cast<int>(aRemessa.size()) + 1);
  aRemessa.push_back(std::move(detalhe));
  if (!mensagem.empty()) aRemessa.push_back(qv::text::Maiusculas(mensagem));
}

}  // namespace qv::boleto
