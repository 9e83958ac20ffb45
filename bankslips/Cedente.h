#pragma once
// The beneficiary: the company that issues the slips, its bank account and agreement, its web-service
// credentials and its Pix key. Agency and account are kept at the bank's sizes; the tax number is kept checked
// and punctuated.

#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

class TMotorBoleto;

class TCedenteWS {
 public:
  std::string ClientID;
  std::string ClientSecret;
  std::string KeyUser;
  std::string Scope;
  bool IndicadorPix = false;
  bool IndicadorEmail = false;
  bool IndicadorSMS = false;
};

class TBoletoChavePIX {
 public:
  TPIXTipoChave TipoChavePIX = TPIXTipoChave::tchNenhuma;
  std::string Chave;
};

class TCedente {
 public:
  explicit TCedente(TMotorBoleto& owner) : fMotorBoleto(owner) {}

  TMotorBoleto& MotorBoleto() const { return fMotorBoleto; }

  std::string Nome;
  std::string FantasiaCedente;
  std::string CodigoCedente;
  std::string CodigoTransmissao;
  const std::string& Agencia() const { return fAgencia; }
  // A number is zero-filled to the bank's agency size; one longer than it is refused, naming the field.
  void SetAgencia(std::string_view v);
  std::string AgenciaDigito;
  const std::string& Conta() const { return fConta; }
  // A number is zero-filled to the bank's account size; one longer than it is refused, naming the field.
  void SetConta(std::string_view v);
  std::string ContaDigito;
  std::string Modalidade;
  std::string Convenio;
  TTipoCarteira TipoCarteira = TTipoCarteira::tctSimples;
  TResponEmissao ResponEmissao = TResponEmissao::tbCliEmite;
  TCaracTitulo CaracTitulo = TCaracTitulo::tcSimples;
  const std::string& CNPJCPF() const { return fCNPJCPF; }
  // Checked as a CNPJ for a company (any count but 11 characters) or a CPF, and kept punctuated; the letters
  // of an alphanumeric CNPJ stay. Set TipoInscricao first. An invalid number raises and the old one stays.
  void SetCNPJCPF(std::string_view v);
  // pFisica or pJuridica.
  TPessoaBoleto TipoInscricao = TPessoaBoleto::pJuridica;
  std::string Logradouro;
  std::string NumeroRes;
  std::string Complemento;
  std::string Bairro;
  std::string Cidade;
  std::string UF;
  std::string CEP;
  std::string Telefone;
  std::string DigitoVerificadorAgenciaConta;
  TCedenteWS CedenteWS;
  TIdentDistribuicao IdentDistribuicao = TIdentDistribuicao::tbClienteDistribui;
  std::string Operacao;
  TBoletoChavePIX PIX;
  // 1 traditional, 2 book-entry.
  int TipoDocumento = 1;

 private:
  TMotorBoleto& fMotorBoleto;
  std::string fAgencia;
  std::string fConta;
  std::string fCNPJCPF;
};

}  // namespace qv::boleto
