#include "nfse/classic/NFSeW.h"

#include "nfse/classic/NFSeW_ABRASFv1.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::classic {

TNFSeWClass::TNFSeWClass(TNFSeW& owner) : Owner(owner) {
  Gerador.IgnorarTagNivel = "|?xml version|NFSe xmlns|infNFSe versao|obsCont|obsFisco|";
}

std::string TNFSeWClass::ObterNomeArquivo() {
  throw dfe::EZIRoDFeException(std::string(NomeClasse()) + ".ObterNomeArquivo, não implementado");
}

bool TNFSeWClass::GerarXml() {
  throw dfe::EZIRoDFeException(std::string(NomeClasse()) + ".GerarXml, não implementado");
}

void TNFSeWClass::IniciarDocumento() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo.clear();
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
}

bool TNFSeWClass::ConcluirDocumento() {
  Gerador.gtAjustarRegistros(NFSe->InfID.ID);
  return Gerador.ListaDeAlertas.empty();
}

std::string TNFSeWClass::NomeArquivoPeloId() const { return qv::text::SoDigitos(NFSe->InfID.ID) + ".xml"; }

void EscreverLinhas(dfe::TGerador& g, std::span<const LinhaCampo> linhas, const TNFSe& nfse,
                    const ProvedorTracos& tracos) {
  for (const LinhaCampo& l : linhas) {
    const std::int16_t ocorrencias = l.ocorrencia ? l.ocorrencia(tracos, nfse) : l.ocorrencias;
    if (ocorrencias < 0) continue;
    g.wCampo(l.tipo, l.id, l.tag, l.min, l.max, ocorrencias, l.valor(nfse, tracos), l.descricao);
  }
}

namespace {

using Fabrica = std::unique_ptr<TNFSeWClass> (*)(TNFSeW&);

template <class W>
std::unique_ptr<TNFSeWClass> Criar(TNFSeW& owner) {
  return std::make_unique<W>(owner);
}

// The writer of each layout family; the families whose writer is not here yet write through the
// bare base, which refuses with its "não implementado" message.
constexpr std::array<Fabrica, loGeisWeb + 1> kFabricas = [] {
  std::array<Fabrica, loGeisWeb + 1> f{};
  for (Fabrica& x : f) x = &Criar<TNFSeWClass>;
  f[loABRASFv1] = &Criar<TNFSeW_ABRASFv1>;
  return f;
}();

}  // namespace

TNFSeW::TNFSeW(TNFSe& nfse) : FNFSe(nfse) { Clear(); }

TNFSeW::~TNFSeW() = default;

void TNFSeW::Clear() {
  FLayOutXML = loNone;
  FNFSeWClass.reset();
  FNFSeWClass = std::make_unique<TNFSeWClass>(*this);
}

void TNFSeW::SetLayOutXML(TLayOutXML valor) {
  if (valor == FLayOutXML) return;
  FNFSeWClass.reset();
  FNFSeWClass = (valor < kFabricas.size() ? kFabricas[valor] : &Criar<TNFSeWClass>)(*this);
  FNFSeWClass->NFSe = &FNFSe;
  FLayOutXML = valor;
}

}  // namespace nfse::classic
