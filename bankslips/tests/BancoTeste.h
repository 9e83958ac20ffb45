#pragma once
// Two banks that exist only in tests: their sizes and free field are given, so the facade, the base rules and
// the title's setters can be shown before any real bank class is built.

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"

#include <gtest/gtest.h>

namespace qv::boleto::teste {

class TBancoTeste : public TBancoClass {
 public:
  explicit TBancoTeste(TBancoBoleto& owner) : TBancoClass(owner) {
    Numero = 341;
    Nome = "BANCO TESTE";
    TamanhoMaximoNossoNum = 11;
    TamanhoCarteira = 3;
    TamanhoConta = 8;
    TamanhoAgencia = 4;
    CodigosMoraAceitos = "12";
  }
  std::string CampoLivre = "1234567890000000000054321";
  std::string DefineCampoLivreCodigoBarras(const TTitulo&) override { return CampoLivre; }
};

class TOutroBancoTeste : public TBancoClass {
 public:
  explicit TOutroBancoTeste(TBancoBoleto& owner) : TBancoClass(owner) {
    Numero = 237;
    Nome = "OUTRO TESTE";
    LayoutVersaoArquivo = 84;
    CodigosMoraAceitos = "0";
  }
};

// The engine's message `f` raises, or "(nenhum)".
inline std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const EBoletoException& e) {
    return e.what();
  }
  return "(nenhum)";
}

// The beneficiary of the remittance and return tests: agency 1234-5, account 0012345-6, code 4567890.
inline void BeneficiarioTeste(TMotorBoleto& b) {
  TCedente& c = b.Cedente();
  c.Nome = "Empresa Teste Ltda";
  c.CodigoCedente = "4567890";
  // A bank of shorter agencies takes the last digits.
  const int agencia = b.Banco().TamanhoAgencia();
  c.SetAgencia(agencia < 4 ? std::string("1234").substr(static_cast<std::size_t>(4 - agencia)) : "1234");
  c.AgenciaDigito = "5";
  c.SetConta("0012345");
  c.ContaDigito = "6";
  c.SetCNPJCPF("11222333000181");
}

// Sicredi's beneficiary of the bank's worked example: cooperative 0100, post 02, code 12345, account 12345-6.
inline void BeneficiarioSicredi(TMotorBoleto& b) {
  TCedente& c = b.Cedente();
  c.Nome = "Empresa Teste Ltda";
  c.SetAgencia("0100");
  c.AgenciaDigito = "02";
  c.CodigoCedente = "12345";
  c.SetConta("12345");
  c.ContaDigito = "6";
  c.SetCNPJCPF("11222333000181");
}

// The payer of the remittance tests: a person at Rua das Flores 100, CEP 01310100.
inline void PagadorTeste(TSacado& s) {
  s.Pessoa = TPessoaBoleto::pFisica;
  s.CNPJCPF = "123.456.789-09";
  s.NomeSacado = "João da Silva";
  s.Logradouro = "Rua das Flores";
  s.Numero = "100";
  s.Complemento = "Ap 12";
  s.Bairro = "Centro";
  s.CEP = "01310100";
}

// A title of the remittance tests: wallet 9, the nosso número (none when empty), "NF-" and "SEU-" followed by
// it, a duplicate of the test payer due on `vencimento` and issued on `emissao`.
inline TTitulo& TituloTeste(TMotorBoleto& b, std::string_view nossoNumero, qv::data::Currency valor,
                                qv::data::Date vencimento, qv::data::Date emissao) {
  TTitulo& t = b.CriarTituloNaLista();
  t.SetCarteira("9");
  if (!nossoNumero.empty()) t.SetNossoNumero(nossoNumero);
  t.NumeroDocumento = "NF-" + std::string(nossoNumero);
  t.SeuNumero = "SEU-" + std::string(nossoNumero);
  t.SetVencimento(vencimento);
  t.DataDocumento = emissao;
  t.SetValorDocumento(valor);
  t.EspecieDoc = "DM";
  PagadorTeste(t.Sacado);
  return t;
}

// The remittance of the component's titles, numbered 1.
inline std::string RemessaTeste(TMotorBoleto& b) {
  std::ostringstream saida;
  b.GerarRemessaStream(1, saida);
  return saida.str();
}

// The titles a bank returned for a remittance against those sent, one by one: each settled, due on the same day,
// paid its face value and credited on `credito`; `confere` adds what the bank's layout hands back of the rest.
inline void ConfereLiquidados(
    const TMotorBoleto& lidos, const TMotorBoleto& enviados, qv::data::Date credito,
    const std::function<void(const TTitulo& lido, const TTitulo& enviado, std::size_t i)>& confere) {
  ASSERT_FALSE(enviados.ListadeBoletos().empty());
  ASSERT_EQ(lidos.ListadeBoletos().size(), enviados.ListadeBoletos().size());
  for (std::size_t i = 0; i < lidos.ListadeBoletos().size(); ++i) {
    SCOPED_TRACE("título " + std::to_string(i + 1));
    const TTitulo& lido = *lidos.ListadeBoletos()[i];
    const TTitulo& enviado = *enviados.ListadeBoletos()[i];
    EXPECT_EQ(lido.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(lido.Vencimento(), enviado.Vencimento());
    EXPECT_EQ(lido.ValorRecebido, enviado.ValorDocumento());
    EXPECT_EQ(lido.DataCredito, credito);
    confere(lido, enviado, i);
  }
}

inline std::unique_ptr<TBancoClass> CriarTeste(TBancoBoleto& b) { return std::make_unique<TBancoTeste>(b); }
inline std::unique_ptr<TBancoClass> CriarOutro(TBancoBoleto& b) { return std::make_unique<TOutroBancoTeste>(b); }

inline const std::array<TLinhaFabricaBanco, 3> kFabricaTeste = {{
    {TTipoCobranca::cobNenhum, "TBancoClass",
     [](TBancoBoleto& b) -> std::unique_ptr<TBancoClass> { return std::make_unique<TBancoClass>(b); }},
    {TTipoCobranca::cobItau, "TBancoTeste", CriarTeste},
    {TTipoCobranca::cobBradesco, "TOutroBancoTeste", CriarOutro},
}};

}  // namespace qv::boleto::teste
