/*
 * Picks the writer that turns a note into XML for a layout family. SetLayOutXML looks the family
 * up in a table of factory functions, replaces the owned writer and hands it the note, and
 * GerarXml then runs on whichever writer is held. The holder keeps only a reference to the note,
 * so the note must outlive it.
 */
#include "nfse/classic/NFSeW.h"

#include "nfse/classic/NFSeW_ABRASFv1.h"
#include "nfse/classic/NFSeW_ABRASFv2.h"
#include "nfse/classic/NFSeW_AssessorPublico.h"
#include "nfse/classic/NFSeW_CONAM.h"
#include "nfse/classic/NFSeW_EGoverneISS.h"
#include "nfse/classic/NFSeW_GeisWeb.h"
#include "nfse/classic/NFSeW_Giap.h"
#include "nfse/classic/NFSeW_Equiplano.h"
#include "nfse/classic/NFSeW_Lencois.h"
#include "nfse/classic/NFSeW_Agili.h"
#include "nfse/classic/NFSeW_EL.h"
#include "nfse/classic/NFSeW_ISSDSF.h"
#include "nfse/classic/NFSeW_Infisc.h"
#include "nfse/classic/NFSeW_SP.h"
#include "nfse/classic/NFSeW_SMARAPD.h"
#include "nfse/classic/NFSeW_WebFisco.h"
#include "nfse/classic/NFSeW_Governa.h"
#include "nfse/classic/NFSeW_IPM.h"
#include "nfse/classic/NFSeW_SigISS.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::classic {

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
  // Filling the whole table first leaves no null pointer to call. The table is built at compile
  // time, so an index above loGeisWeb would not compile.
  for (Fabrica& x : f) x = &Criar<TNFSeWClass>;
  f[loABRASFv1] = &Criar<TNFSeW_ABRASFv1>;
  f[loABRASFv2] = &Criar<TNFSeW_ABRASFv2>;
  f[loGiap] = &Criar<TNFSeW_Giap>;
  f[loGoverna] = &Criar<TNFSeW_Governa>;
  f[loCONAM] = &Criar<TNFSeW_CONAM>;
  f[loSigIss] = &Criar<TNFSeW_SigISS>;
  f[loAssessorPublico] = &Criar<TNFSeW_AssesorPublico>;
  f[loGeisWeb] = &Criar<TNFSeW_GeisWeb>;
  f[loEGoverneISS] = &Criar<TNFSeW_EGoverneISS>;
  f[loIPM] = &Criar<TNFSeW_IPM>;
  f[loLencois] = &Criar<TNFSeW_Lencois>;
  f[loWebFisco] = &Criar<TNFSeW_WebFisco>;
  f[loSMARAPD] = &Criar<TNFSeW_SMARAPD>;
  f[loEquiplano] = &Criar<TNFSeW_Equiplano>;
  f[loSP] = &Criar<TNFSeW_SP>;
  f[loISSDSF] = &Criar<TNFSeW_ISSDSF>;
  f[loSiat] = &Criar<TNFSeW_Siat>;
  f[loEL] = &Criar<TNFSeW_EL>;
  f[loInfisc] = &Criar<TNFSeW_Infisc>;
  f[loAgili] = &Criar<TNFSeW_Agili>;
  return f;
}();

}  // namespace

TNFSeW::TNFSeW(TNFSe& nfse) : FNFSe(nfse) { Clear(); }

TNFSeW::~TNFSeW() = default;

// The bare writer made here keeps a null NFSe, which its throwing GerarXml and ObterNomeArquivo do
// not read.
void TNFSeW::Clear() {
  FLayOutXML = loNone;
  FNFSeWClass.reset();
  FNFSeWClass = std::make_unique<TNFSeWClass>(*this);
}

void TNFSeW::SetLayOutXML(TLayOutXML valor) {
  // The same family keeps its writer and settings; a change starts from defaults, so settings must
  // be copied in after this call.
  if (valor == FLayOutXML) return;
  FNFSeWClass.reset();
  // A value beyond the table gets the bare base instead of an out-of-range read.
  FNFSeWClass = (valor < kFabricas.size() ? kFabricas[valor] : &Criar<TNFSeWClass>)(*this);
  FNFSeWClass->NFSe = &FNFSe;
  FLayOutXML = valor;
}

}  // namespace nfse::classic
