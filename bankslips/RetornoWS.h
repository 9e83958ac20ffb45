#pragma once
// A bank web service's answer about one slip, in one shape for every bank: the bank's readers fill it, the
// title reads its Pix data back from it, and the program reads codes, messages and identifiers. It holds data
// only; Assign copies an answer into another one.

#include <string>
#include <vector>

#include "bankslips/Enumeracoes.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TBoletoHeader {
 public:
  std::string Versao;
  std::string Autenticacao;
  std::string Usuario_Servico;
  std::string Usuario;
  TOperacao Operacao = TOperacao::tpInclui;
  int Indice = 0;
  std::string Sistema_Origem;
  int Agencia = 0;
  std::string Id_Origem;
  qv::data::DateTime Data_Hora;
  std::string Id_Processo;
  std::string CNPJCPF_Beneficiario;
  void Assign(const TBoletoHeader& origem) { *this = origem; }
};

class TBoletoControleNegocial {
 public:
  std::string OriRetorno;
  std::string CodRetorno;
  std::string NSU;
  std::string Retorno;
  void Assign(const TBoletoControleNegocial& origem) { *this = origem; }
};

class TBoletoComprovante {
 public:
  std::string Hora;
  qv::data::DateTime Data;
  void Assign(const TBoletoComprovante& origem) { *this = origem; }
};

class TBoletoIDBoleto {
 public:
  std::string CodBarras;
  std::string LinhaDig;
  std::string NossoNum;
  std::string URL;
  std::string IDBoleto;
  std::string URLPDF;
  void Assign(const TBoletoIDBoleto& origem) { *this = origem; }
};

class TBoletoRejeicao {
 public:
  std::string Campo;
  std::string Mensagem;
  std::string Valor;
  std::string Codigo;
  std::string Versao;
  std::string Ocorrencia;
  void Assign(const TBoletoRejeicao& origem) { *this = origem; }
};
using TBoletoListaRejeicao = std::vector<TBoletoRejeicao>;

// What a payer and a guarantor both carry: who they are and where they live (the title's and the bank's).
struct TPessoaEnderecoBoleto {
  TPessoaBoleto Pessoa = TPessoaBoleto::pFisica;
  std::string CNPJCPF;
  std::string Logradouro;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cidade;
  std::string UF;
  std::string CEP;
  std::string Email;
  std::string Fone;
};

class TBoletoSacadoRet : public TPessoaEnderecoBoleto {
 public:
  std::string NomeSacado;
  void Assign(const TBoletoSacadoRet& origem) { *this = origem; }
};

class TBoletoSacadoAvalistaRet {
 public:
  TPessoaBoleto Pessoa = TPessoaBoleto::pFisica;
  std::string NomeAvalista;
  std::string CNPJCPF;
  void Assign(const TBoletoSacadoAvalistaRet& origem) { *this = origem; }
};

// The slip as the bank registered or reports it.
class TBoletoTituloRet {
 public:
  std::string CodBarras;
  std::string LinhaDig;
  std::string URL;
  std::string Instrucao1;
  std::string Instrucao2;
  std::string Instrucao3;
  int Parcela = 0;
  // A percentage, or an amount with MultaValorFixo.
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  std::string SeuNumero;
  TTipoDiasIntrucao TipoDiasProtesto = TTipoDiasIntrucao::diCorridos;
  qv::data::Date Vencimento;
  qv::data::Date DataDocumento;
  std::string NumeroDocumento;
  std::string EspecieDoc;
  TAceiteTitulo Aceite = TAceiteTitulo::atSim;
  qv::data::Date DataProcessamento;
  std::string NossoNumero;
  std::string UsoBanco;
  std::string Carteira;
  std::string EspecieMod;
  qv::data::Currency ValorDocumento;
  std::vector<std::string> Mensagem;
  std::vector<std::string> Informativo;
  std::vector<std::string> Instrucoes;
  TBoletoSacadoRet Sacado;
  TBoletoSacadoAvalistaRet SacadoAvalista;
  qv::data::Date DataCredito;
  qv::data::Date DataAbatimento;
  qv::data::Date DataDesconto;
  qv::data::Date DataDesconto2;
  qv::data::Date DataDesconto3;
  qv::data::Date DataMoraJuros;
  qv::data::Date DataMulta;
  qv::data::Date DataProtesto;
  int DiasDeProtesto = 0;
  qv::data::Date DataBaixa;
  std::string HoraBaixa;
  qv::data::Date DataLimitePagto;
  qv::data::Currency ValorDespesaCobranca;
  qv::data::Currency ValorAbatimento;
  qv::data::Currency valorAbatimentoTituloCobranca;
  qv::data::Currency ValorDesconto;
  qv::data::Currency ValorDesconto2;
  qv::data::Currency ValorDesconto3;
  qv::data::Currency ValorMoraJuros;
  qv::data::Currency ValorMulta;
  qv::data::Currency ValorIOF;
  qv::data::Currency ValorOutrasDespesas;
  qv::data::Currency ValorOutrosCreditos;
  qv::data::Currency ValorRecebido;
  std::string CodigoMora;
  TCarteiraEnvio CarteiraEnvio = TCarteiraEnvio::tceCedente;
  TCodigoNegativacao CodigoNegativacao = TCodigoNegativacao::cnNenhum;
  TCodigoDesconto CodigoDesconto = TCodigoDesconto::cdSemDesconto;
  TCodigoJuros CodigoMoraJuros = TCodigoJuros::cjValorDia;
  TCodigoMulta CodigoMulta = TCodigoMulta::cmValorFixo;
  qv::data::Currency ValorPago;
  TCaracTitulo CaracTitulo = TCaracTitulo::tcSimples;
  TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
  int QtdePagamentoParcial = 0;
  int QtdeParcelas = 0;
  qv::data::Currency ValorMinPagamento;
  qv::data::Currency ValorMaxPagamento;
  qv::data::Currency PercentualMinPagamento;
  qv::data::Currency PercentualMaxPagamento;
  int Modalidade = 0;
  long double CodigoCliente = 0;
  qv::data::Date DataRegistro;
  long double ValorAtual = 0;
  std::string Contrato;
  std::string CodigoEstadoTituloCobranca;
  std::string EstadoTituloCobranca;
  qv::data::Date DataMovimento;
  std::string EMV;
  std::string UrlPix;
  std::string TxId;
  std::string CodigoOcorrenciaCartorio;
  std::string CodigoCanalTituloCobranca;
  std::string NossoNumeroCorrespondente;

  // Everything but the abatement of the charging title and the notary's occurrence code, which stay.
  void Assign(const TBoletoTituloRet& origem);
};

class TBoletoDadosRet {
 public:
  TBoletoControleNegocial ControleNegocial;
  TBoletoComprovante Comprovante;
  std::string Excecao;
  TBoletoIDBoleto IDBoleto;
  TBoletoTituloRet TituloRet;
  void Assign(const TBoletoDadosRet& origem);
};

class TBoletoRetornoWS {
 public:
  TBoletoHeader Header;
  std::string CodRetorno;
  std::string OriRetorno;
  std::string MsgRetorno;
  TBoletoDadosRet DadosRet;
  const TBoletoListaRejeicao& ListaRejeicao() const { return fListaRejeicao; }
  int HTTPResultCode = 0;
  std::string JSON;
  std::string JSONEnvio;
  bool indicadorContinuidade = false;
  int proximoIndice = 0;

  // A new empty rejection at the end of the list, for the reader to fill.
  TBoletoRejeicao& CriarRejeicaoLista() { return fListaRejeicao.emplace_back(); }
  // The source's answer, header and data; its rejections join after the ones already here. The request that
  // was sent is this answer's own and stays.
  void Assign(const TBoletoRetornoWS& origem);

 private:
  TBoletoListaRejeicao fListaRejeicao;
};

}  // namespace qv::boleto
