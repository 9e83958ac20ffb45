#pragma once
// The classic engine's RPS writers: the holder TNFSeW, which owns one writer and swaps it when the
// layout family changes, and TNFSeWClass, the base every layout writer derives from (its generator,
// options and the provider settings the caller copies in before each write). Layout writers never
// raise for bad content: missing or oversized values become alerts of the generator and the XML is
// written in full. The rows below let a layout write its element tables through one routine.

#include "engines/core/Gerador.h"
#include "nfse/classic/NFSe.h"
#include "nfse/classic/ProvedorTracos.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace nfse::classic {

using dfeConversao::TpcnTipoAmbiente;

// The writer module's own options; the layout writers do not consult them, only their callers.
class TGeradorOpcoes {
 public:
  bool AjustarTagNro = true;
  bool NormatizarMunicipios = false;
  TnfseTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
};

class TNFSeW;

class TNFSeWClass {
 public:
  explicit TNFSeWClass(TNFSeW& owner);
  virtual ~TNFSeWClass() = default;
  TNFSeWClass(const TNFSeWClass&) = delete;
  TNFSeWClass& operator=(const TNFSeWClass&) = delete;

  virtual std::string ObterNomeArquivo();
  virtual bool GerarXml();

  dfe::TGerador Gerador;
  TGeradorOpcoes Opcoes;
  TNFSe* NFSe = nullptr;
  TnfseProvedor Provedor = proNenhum;
  std::string Atributo;
  std::string Prefixo3;
  std::string Prefixo4;
  std::string Identificador;
  std::string URL;
  TVersaoNFSe VersaoNFSe = ve100;
  std::string DefTipos;
  std::string ServicoEnviar;
  std::string QuebradeLinha = ";";
  std::string VersaoDados = "1.0";
  // The issuer's name as configured (Emitente.RazSocial): the provider's name of a layout that requires it,
  // where the note carries none.
  std::string RazaoSocialEmitente;

  // The RPS's issue date: the note's where the RPS has none of its own, as the RPS is issued with it (the
  // layouts that write it require it).
  static TDateTime DataDoRps(const TNFSe& n) { return n.DataEmissaoRps != 0 ? n.DataEmissaoRps : n.DataEmissao; }
  TpcnTipoAmbiente Ambiente = dfeConversao::taProducao;

 protected:
  // The class name the "não implementado" messages start with.
  virtual const char* NomeClasse() const { return "TNFSeWClass"; }
  // Steps 1 and 2 of every write: an empty document with the provider's line-break marker.
  void IniciarDocumento();
  // The last step: the TXT adjustment and the result of the write.
  bool ConcluirDocumento();
  const ProvedorTracos& TracosDoProvedor() const { return Tracos(Provedor); }
  // The Id attribute of a group, with the blank before it, named as the provider's file says
  // ("Identificador") or, where it names none, `padrao`; none at all when both are empty: an attribute
  // without a name would break the document.
  std::string AtributoId(const std::string& valor, const std::string& padrao = {}) const;
  // The digits of the RPS identifier followed by ".xml", the file name of every layout writer.
  std::string NomeArquivoPeloId() const;
  // Puts "/" before DefTipos when the namespace does not end with one, and returns the root's
  // namespace declaration: of Prefixo4 (its ":" removed) when there is one, the default otherwise.
  std::string DeclaracaoNamespace();
  // The substituted RPS's group, written alike by the ABRASF layouts.
  void GerarRPSSubstituido();
  // A taker with no document, name, street, telephone or e-mail: written as one empty element.
  bool TomadorVazio() const;
  // The taker's identification group: its document (when given), municipal and, when `maxIE` is above
  // 0, state inscription.
  void GerarIdentificacaoTomador(std::int16_t maxIE);
  // Cpf for 11 digits or fewer, Cnpj above, required and sized exactly.
  void CampoCpfCnpj(const char* id, std::string_view documento);

  TNFSeW& Owner;
};

// One element of a layout's table. The value is read from the note by `valor`; `ocorrencia`, when
// given, settles the occurrence from the provider's row (negative: the element is not written).
// An empty description passes none.
struct LinhaCampo {
  dfeConversao::TpcnTipoCampo tipo;
  const char* id;
  const char* tag;
  std::int16_t min;
  std::int16_t max;
  std::int16_t ocorrencias;
  dfe::Variant (*valor)(const TNFSe&, const ProvedorTracos&);
  const char* descricao;
  std::int16_t (*ocorrencia)(const ProvedorTracos&, const TNFSe&) = nullptr;
};

// One field of a service item, required, with no alert id or description: its value from the item and
// the item's position, from 1.
struct LinhaItemServico {
  dfeConversao::TpcnTipoCampo tipo;
  const char* tag;
  std::int16_t min;
  std::int16_t max;
  dfe::Variant (*valor)(const TItemServicoCollectionItem&, int);
};

// One group `grupo` per service item of the note, each holding the rows; the groups carry one element
// prefix, their fields another. The generator is left with the groups' prefix.
void EscreverItensServico(dfe::TGerador& g, std::string_view grupo, std::span<const LinhaItemServico> linhas,
                          const TItemServicoCollection& itens, const std::string& prefixoGrupo,
                          const std::string& prefixoCampos);

// The occurrence of a field that turns required by the rule: 1 or 0.
std::int16_t Ocorrencia(QuandoObrigatorio regra, const TNFSe& nfse);
std::int16_t Ocorrencia(Presenca p);

void EscreverLinhas(dfe::TGerador& g, std::span<const LinhaCampo> linhas, const TNFSe& nfse,
                    const ProvedorTracos& tracos, std::string_view atributo = {});

class TNFSeW {
 public:
  explicit TNFSeW(TNFSe& nfse);
  ~TNFSeW();
  TNFSeW(const TNFSeW&) = delete;
  TNFSeW& operator=(const TNFSeW&) = delete;

  void Clear();
  TLayOutXML LayOutXML() const { return FLayOutXML; }
  void SetLayOutXML(TLayOutXML valor);
  TNFSeWClass& NFSeWClass() { return *FNFSeWClass; }
  TNFSe& NFSe() { return FNFSe; }
  bool GerarXml() { return FNFSeWClass->GerarXml(); }

 private:
  TNFSe& FNFSe;
  TLayOutXML FLayOutXML = loNone;
  std::unique_ptr<TNFSeWClass> FNFSeWClass;
};

}  // namespace nfse::classic
