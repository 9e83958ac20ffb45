#include "bankslips/bancos/ASBACE.h"

#include "bankslips/BancoClass.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) {
  if (!qv::text::TodosDigitos(ChaveASBACESemDigito))
    throw EZIRoBoletoException("Chave ASBACE com caracteres que não são dígitos: \"" +
                               std::string(ChaveASBACESemDigito) + "\"");
  TZIRoCalcDigito c;
  ConfiguraFamilia(c, TZIRoFamiliaDigito::F);
  c.Documento = std::string(ChaveASBACESemDigito);
  c.Calcular();
  int d1 = c.DigitoFinal;
  c.CalculoPadrao();
  c.MultiplicadorFinal = 7;
  for (;;) {
    c.Documento = std::string(ChaveASBACESemDigito) + std::to_string(d1);
    c.Calcular();
    if (c.ModuloFinal != 1) break;
    d1 = (d1 + 1) % 10;
  }
  const int d2 = c.ModuloFinal == 0 ? 0 : 11 - c.ModuloFinal;
  return std::to_string(d1) + std::to_string(d2);
}

std::string AgrupaChaveASBACE(std::string_view chave) {
  std::string texto;
  for (std::size_t i = 0; i < chave.size(); i += 4) {
    if (i) texto += ' ';
    texto += chave.substr(i, 4);
  }
  return texto;
}

std::string MaiusculasASCII(std::string texto) {
  for (char& ch : texto)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return texto;
}

void LeValoresSegmentoU(std::string_view linha, TZIRoTitulo& t) {
  t.ValorMoraJuros = ValorColuna(linha, 18, 32).ToDouble();
  t.ValorDesconto = ValorColuna(linha, 33, 47);
  t.ValorAbatimento = ValorColuna(linha, 48, 62);
  t.ValorIOF = ValorColuna(linha, 63, 77);
  t.ValorPago = ValorColuna(linha, 78, 92);
  t.ValorRecebido = ValorColuna(linha, 93, 107);
  t.ValorOutrasDespesas = ValorColuna(linha, 108, 122);
  t.ValorOutrosCreditos = ValorColuna(linha, 123, 137);
}

void MotivosRetornoASBACE400(const TZIRoBancoClass& banco, TZIRoTitulo& t, std::string_view linha, int de,
                             int quantos) {
  for (const int fim = de + 2 * (quantos - 1); de <= fim; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) motivo = "00";
    t.MotivoRejeicaoComando.push_back(motivo);
    if (motivo != "00")
      t.DescricaoMotivoRejeicaoComando.push_back(banco.CodMotivoRejeicaoToDescricao(
          t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
}

std::string EspecieRetornoASBACE400(std::string_view codigo) {
  if (Apara(codigo).empty()) return "99";
  switch (NumeroDoTexto(codigo).value_or(0)) {
    case 1: case 21: return "DM";
    case 2: case 22: return "NP";
    case 3: case 23: return "NS";
    case 4: case 24: return "CS";
    case 5: case 25: return "RC";
    case 10: case 30: return "LC";
    case 11: case 31: return "DS";
    default: return "DV";
  }
}

std::string MontarHeaderASBACE400(const TZIRoCedente& cedente, const TRegistroASBACE400& banco, Date data) {
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 37, banco.conta)
      .Brancos(38, 46)
      .Texto(47, 76, cedente.Nome)
      .Constante(77, 79, banco.numero)
      .Texto(80, 87, banco.nome)
      .Brancos(88, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 394)
      .Constante(395, 400, "000001");
  return r.Linha();
}

std::string MontarDetalheASBACE400(const TZIRoCedente& c, const TZIRoTitulo& titulo, const TRegistroASBACE400& banco,
                                   int sequencia, std::string_view identificacao) {
  const TZIRoSacado& s = titulo.Sacado;
  const TZIRoSacadoAvalista& a = s.SacadoAvalista;
  const Date vencimento = titulo.Vencimento();
  std::string documento = SoDigitos(c.CNPJCPF());
  documento.resize(14, '0');
  std::string nossoNumero = banco.nossoNumero;
  nossoNumero.resize(10, '0');
  std::string avalista = "0";
  if (!a.CNPJCPF.empty())
    avalista = a.Pessoa == TZIRoPessoa::pFisica ? "1" : a.Pessoa == TZIRoPessoa::pJuridica ? "2" : "9";
  // A bank that pre-prints the slips issues them as well.
  const bool clienteEmite =
      c.ResponEmissao == TZIRoResponEmissao::tbCliEmite || c.ResponEmissao == TZIRoResponEmissao::tbBancoNaoReemite;
  std::string instrucoes;
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > vencimento) {
    TRegistroCNAB dias(2, identificacao);
    instrucoes = "P6" + dias.Numero(1, 2, titulo.DataProtesto().Serial() - vencimento.Serial(), "DiasDeProtesto").Linha();
  } else {
    instrucoes = ZerosAEsquerda(Apara(titulo.Instrucao1), 2).substr(0, 2) +
                 ZerosAEsquerda(Apara(titulo.Instrucao2), 2).substr(0, 2);
  }
  std::string pessoa = "99";
  if (s.Pessoa == TZIRoPessoa::pFisica) pessoa = "01";
  if (s.Pessoa == TZIRoPessoa::pJuridica) pessoa = "02";
  const auto carteira = NumeroDoTexto(titulo.Carteira()).value_or(0);

  TRegistroCNAB r(400, identificacao);
  r.Constante(1, 1, "1")
      .Texto(2, 3, c.TipoInscricao == TZIRoPessoa::pFisica ? "01" : "02")
      .Texto(4, 17, documento)
      .Zeros(18, 28, banco.conta)
      .Brancos(29, 37)
      .Texto(38, 62, titulo.SeuNumero)
      .Texto(63, 72, nossoNumero)
      .Texto(73, 73, titulo.PercentualMulta > 0 ? "1" : "0")
      .Valor(74, 82, Currency::FromDouble(titulo.PercentualMulta), "PercentualMulta")
      .Brancos(83, 88)
      .Constante(89, 92, "0000")
      .Texto(93, 93, avalista)
      .Zeros(94, 107, SoDigitos(a.CNPJCPF))
      .Texto(108, 108, std::to_string(carteira).substr(0, 1))
      .Texto(109, 110, banco.movimento)
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, vencimento, "ddmmyy")
      .Constante(127, 129, "000")
      .Valor(130, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, banco.numero)
      .Texto(143, 147, clienteEmite ? "00501" : "00000")
      .Texto(148, 149, clienteEmite ? "01" : "21")
      .Texto(150, 150, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, instrucoes)
      .Texto(161, 161, banco.codigoMora)
      .Valor(162, 173, Currency::FromDouble(titulo.ValorMoraJuros), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, pessoa)
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + s.Numero)
      .Texto(315, 326, s.Bairro)
      .Texto(327, 334, s.CEP)
      .Texto(335, 349, s.Cidade)
      .Texto(350, 351, s.UF)
      .Texto(352, 391, titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front())
      .Constante(392, 394, "000")
      .Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

}  // namespace qv::boleto
