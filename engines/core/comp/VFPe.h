/*
 * Carries a payment exchange in both directions, with data classes kept apart from the code that
 * turns them into XML and back. For a request, a model is filled, a writer reads it through a
 * const reference, and GerarXml emits the elements into the writer's own generator. For an answer,
 * the text goes into the reader's Leitor and LerXml fills the model through a mutable reference.
 * Element builders, writers and readers hold references to objects they don't own, so the
 * generator or model must outlive them. Each answer model also keeps a private XML text beside its
 * parsed fields.
 */
#pragma once
// The payment validator (VFP-e) requests and answers reached through the Integrador.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/IntegradorResposta.h"
#include "platform/data/Currency.h"

#include <string>

// The payment validator ("VFP-e") reached through the Integrador: the element builders of every
// Integrador request, the four request models with their writers and the four answers with their
// readers.

namespace dfe {

// The validator key whose total goes as text with a decimal comma; a setting with this default.
inline std::string ChaveValidadorValorTexto = "7B4E0A9C-D1F6-4A2B-8E5D-0C9F3A6B1E72";

// Works on a generator passed in from outside instead of one of its own, so its output lands in
// the same text as that of other builders given the same generator. The reference member also
// makes the object non-assignable; make a new one for another generator.
class TMetodo {
 public:
  explicit TMetodo(TGerador& AGerador) : FGerador(AGerador) {}
  void GerarMetodo(int Valor, const std::string& Componente, const std::string& Metodo);
  void FinalizarMetodo();
  bool AdicionarParametros = true;

 private:
  TGerador& FGerador;
};

class TParametro {
 public:
  explicit TParametro(TGerador& AGerador) : FGerador(AGerador) {}
  // A call with just a name and a value is treated as tcStr with ParseTextoXML on. Numbers, dates
  // or amounts that need another field kind must pass Tipo explicitly.
  void GerarParametro(const std::string& Nome, const dfe::Variant& Valor,
                      dfeConversao::TpcnTipoCampo Tipo = dfeConversao::tcStr, bool ParseTextoXML = true);

 private:
  TGerador& FGerador;
};

class TConstrutor {
 public:
  explicit TConstrutor(TGerador& AGerador) : FGerador(AGerador) {}
  void GerarConstructor(const std::string& Nome, const std::string& Valor);

 private:
  TGerador& FGerador;
};

// ---- Requests -------------------------------------------------------------------------------------

class TEnviarPagamento {
 public:
  // Assigns a newly built object, so the initialisers on the fields below are the one place where
  // defaults are kept: Identificador returns to 0, the flags to false and the texts to empty. A
  // field added with an initialiser is reset without any change here.
  void Clear() { *this = TEnviarPagamento(); }
  std::string AsXMLString() const;
  // Reads a request back into the model; a non-numeric identificador raises dfe::EConversao.
  void SetAsXMLString(const std::string& XML);

  // Starts at 0, so 0 can't be told apart from an identifier that was never filled in.
  int Identificador = 0;
  std::string ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
  qv::data::Currency IcmsBase, ValorTotalVenda;
  bool HabilitarMultiplosPagamentos = false, HabilitarControleAntiFraude = false;
  std::string CodigoMoeda;
  bool EmitirCupomNFCE = false;
  std::string OrigemPagamento;
};

// Can be turned into XML but, unlike TEnviarPagamento, offers no way to load a request back into
// its fields.
class TStatusPagamento {
 public:
  void Clear() { *this = TStatusPagamento(); }
  std::string AsXMLString() const;

  int Identificador = 0;
  std::string ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0;
  std::string CodigoPagamento;
  qv::data::Currency ValorPagamento;
  int IDFila = 0;
  std::string Tipo;
  int UltimosQuatroDigitos = 0;
};

class TVerificarStatusValidador {
 public:
  // Replaces the whole object, so values set earlier, IDFila included, must be filled in again
  // before the next request.
  void Clear() { *this = TVerificarStatusValidador(); }
  std::string AsXMLString() const;

  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string CNPJ;
};

class TRespostaFiscal {
 public:
  void Clear() { *this = TRespostaFiscal(); }
  std::string AsXMLString() const;

  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
};

// The writers build the request into their own TGerador; GerarXml answers true without alerts.
template <class TModelo>
class TVFPeEscritor {
 public:
  // Stores a reference and copies nothing, so changes made to the model after construction are
  // seen by a later GerarXml. Don't pass a temporary: it would be gone before the XML is
  // generated.
  explicit TVFPeEscritor(const TModelo& AOwner) : FModelo(AOwner) {}
  // Public and owned by value: each writer has a separate generator, and the caller reads the
  // generated text and alerts from it after GerarXml.
  TGerador Gerador;
  // Returns the generator's own options by reference, so settings changed through it before
  // GerarXml apply to that run.
  TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }

 protected:
  const TModelo& FModelo;
};

// Adds only GerarXml; the inherited constructor binds it to a TEnviarPagamento, and the template
// argument makes passing another model a compile error.
class TEnviarPagamentoW : public TVFPeEscritor<TEnviarPagamento> {
 public:
  using TVFPeEscritor::TVFPeEscritor;
  bool GerarXml();
};

class TStatusPagamentoW : public TVFPeEscritor<TStatusPagamento> {
 public:
  using TVFPeEscritor::TVFPeEscritor;
  bool GerarXml();
};

class TVerificarStatusValidadorW : public TVFPeEscritor<TVerificarStatusValidador> {
 public:
  using TVFPeEscritor::TVFPeEscritor;
  bool GerarXml();
};

class TRespostaFiscalW : public TVFPeEscritor<TRespostaFiscal> {
 public:
  using TVFPeEscritor::TVFPeEscritor;
  bool GerarXml();
};

// ---- Answers --------------------------------------------------------------------------------------

class TRespostaPagamento {
 public:
  void Clear();
  // Gives a reference to the member, not a copy, so it follows later changes to the model and dies
  // with it. Copy it if the text must be kept.
  const std::string& XML() const { return FXML; }
  void SetXML(const std::string& v);
  // Forwards to SetXML, so both names behave alike and a change to the loading belongs in SetXML
  // alone.
  void SetAsXMLString(const std::string& v) { SetXML(v); }

  TIntegradorResposta IntegradorResposta;
  int IDPagamento = 0;
  std::string Mensagem, StatusPagamento, Retorno;

 private:
  std::string FXML;
};

class TRespostaStatusPagamento {
 public:
  void Clear();
  const std::string& XML() const { return FXML; }
  void SetXML(const std::string& v);
  void SetAsXMLString(const std::string& v) { SetXML(v); }

  TIntegradorResposta IntegradorResposta;
  std::string Retorno;

 private:
  std::string FXML;
};

class TRespostaVerificarStatusValidador {
 public:
  void Clear();
  const std::string& XML() const { return FXML; }
  void SetXML(const std::string& v);
  void SetAsXMLString(const std::string& v) { SetXML(v); }

  TIntegradorResposta IntegradorResposta;
  std::string CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0, UltimosQuatroDigitos = 0;
  std::string CodigoPagamento;
  qv::data::Currency ValorPagamento;
  int IDFila = 0;
  std::string Tipo, Retorno;

 private:
  std::string FXML;
};

class TRetornoRespostaFiscal {
 public:
  void Clear();
  const std::string& XML() const { return FXML; }
  void SetXML(const std::string& v);
  void SetAsXMLString(const std::string& v) { SetXML(v); }

  TIntegradorResposta IntegradorResposta;
  std::string IdRespostaFiscal;

 private:
  std::string FXML;
};

// Readers: the answer is in Leitor.Arquivo.
class TEnviarPagamentoR {
 public:
  // The reference isn't const because LerXml writes into the caller's model. This reader fills a
  // request model, while the other readers below fill answers.
  explicit TEnviarPagamentoR(TEnviarPagamento& AOwner) : FModelo(AOwner) {}
  bool LerXml();
  TLeitor Leitor;

 private:
  TEnviarPagamento& FModelo;
};

class TRespostaPagamentoR {
 public:
  explicit TRespostaPagamentoR(TRespostaPagamento& AOwner) : FModelo(AOwner) {}
  // Leitor must be given its text before this call, since the method takes no argument.
  bool LerXml();
  TLeitor Leitor;

 private:
  TRespostaPagamento& FModelo;
};

class TRespostaStatusPagamentoR {
 public:
  explicit TRespostaStatusPagamentoR(TRespostaStatusPagamento& AOwner) : FModelo(AOwner) {}
  bool LerXml();
  TLeitor Leitor;

 private:
  TRespostaStatusPagamento& FModelo;
};

class TRespostaVerificarStatusValidadorR {
 public:
  explicit TRespostaVerificarStatusValidadorR(TRespostaVerificarStatusValidador& AOwner) : FModelo(AOwner) {}
  bool LerXml();
  TLeitor Leitor;

 private:
  TRespostaVerificarStatusValidador& FModelo;
};

class TRetornoRespostaFiscalR {
 public:
  explicit TRetornoRespostaFiscalR(TRetornoRespostaFiscal& AOwner) : FModelo(AOwner) {}
  bool LerXml();
  TLeitor Leitor;

 private:
  TRetornoRespostaFiscal& FModelo;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::ChaveValidadorValorTexto;
using dfe::TMetodo;
using dfe::TParametro;
using dfe::TConstrutor;
using dfe::TEnviarPagamento;
using dfe::TStatusPagamento;
using dfe::TVerificarStatusValidador;
using dfe::TRespostaFiscal;
using dfe::TVFPeEscritor;
using dfe::TEnviarPagamentoW;
using dfe::TStatusPagamentoW;
using dfe::TVerificarStatusValidadorW;
using dfe::TRespostaFiscalW;
using dfe::TRespostaPagamento;
using dfe::TRespostaStatusPagamento;
using dfe::TRespostaVerificarStatusValidador;
using dfe::TRetornoRespostaFiscal;
using dfe::TEnviarPagamentoR;
using dfe::TRespostaPagamentoR;
using dfe::TRespostaStatusPagamentoR;
using dfe::TRespostaVerificarStatusValidadorR;
using dfe::TRetornoRespostaFiscalR;
