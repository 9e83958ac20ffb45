/*
 * Maps a charge kind to the bank class that serves it and runs remittance and return files through
 * the class currently held. One constexpr table drives it: searched by kind to make a class, and
 * by clearing number, with the wallet as tie-break, to find the kind. The bank object starts with
 * the base class and swaps it when another kind is set, so settings kept in the old class go with
 * it. Each record generator and return reader first asks the held class whether it refuses that
 * layout. The two readers also run inside a guard that empties the component's titles when
 * anything raises.
 */
#include "bankslips/Banco.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Campos.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/bancos/BancoABCBrasil.h"
#include "bankslips/bancos/BancoAlfa.h"
#include "bankslips/bancos/BancoAmazonia.h"
#include "bankslips/bancos/BancoAthenaBradesco.h"
#include "bankslips/bancos/BancoBS2.h"
#include "bankslips/bancos/BancoBTGPactual.h"
#include "bankslips/bancos/BancoBic.h"
#include "bankslips/bancos/BancoBocomBBM.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/BancoBradescoMoneyPlus.h"
#include "bankslips/bancos/BancoBradescoSicoob.h"
#include "bankslips/bancos/BancoBrasil.h"
#include "bankslips/bancos/BancoBrasilSicoob.h"
#include "bankslips/bancos/BancoC6.h"
#include "bankslips/bancos/BancoCaixa.h"
#include "bankslips/bancos/BancoCecred.h"
#include "bankslips/bancos/BancoCredisis.h"
#include "bankslips/bancos/BancoCresol.h"
#include "bankslips/bancos/BancoCresolSCRS.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoFibra.h"
#include "bankslips/bancos/BancoIndustrialBrasil.h"
#include "bankslips/bancos/BancoInter.h"
#include "bankslips/bancos/BancoItau.h"
#include "bankslips/bancos/BancoOriginal.h"
#include "bankslips/bancos/BancoPefisa.h"
#include "bankslips/bancos/BancoPine.h"
#include "bankslips/bancos/BancoQITechSCD.h"
#include "bankslips/bancos/BancoRendimento.h"
#include "bankslips/bancos/BancoSofisaItau.h"
#include "bankslips/bancos/BancoUniprimeNortePR.h"
#include "bankslips/bancos/BancoVotorantim.h"
#include "bankslips/bancos/BancoSantander.h"
#include "bankslips/bancos/BancoSofisaSantander.h"
#include "bankslips/bancos/Bancoob.h"
#include "bankslips/bancos/BancoSicredi.h"
#include "bankslips/bancos/BancoMercantil.h"
#include "bankslips/bancos/BancoCitiBank.h"
#include "bankslips/bancos/BancoUnicredRS.h"
#include "bankslips/bancos/BancoUnicredSC.h"
#include "bankslips/bancos/BancoUnicredES.h"
#include "platform/text/Texto.h"

#include "bankslips/bancos/BancoBRB.h"
#include "bankslips/bancos/BancoBanese.h"
#include "bankslips/bancos/BancoBanestes.h"
#include "bankslips/bancos/BancoHSBC.h"
#include "bankslips/bancos/BancoNordeste.h"
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/BancoSafra.h"
#include "bankslips/bancos/BancoSafraBradesco.h"
#include "bankslips/bancos/Banrisul.h"

#include <algorithm>
#include <functional>

namespace qv::boleto {

namespace {

// Serves the cobNenhum row, the constructor and SetTipoCobranca alike, so a bank object already
// has a class to forward to before any kind is chosen.
std::unique_ptr<TBancoClass> CriarBase(TBancoBoleto& owner) { return std::make_unique<TBancoClass>(owner); }

// Instantiated once for each bank type, which gives the table rows plain function pointers of one
// signature and lets the table be constexpr.
template <class Banco>
std::unique_ptr<TBancoClass> Criar(TBancoBoleto& owner) {
  return std::make_unique<Banco>(owner);
}

// Every charge kind, in its stored order, with the class that serves it. A bank's class joins here when it is
// built; until then its kind is refused.
constexpr std::array<TLinhaFabricaBanco, kQtdTiposCobranca> kFabrica = {{
    {TTipoCobranca::cobNenhum, "TBancoClass", CriarBase},
    {TTipoCobranca::cobBancoDoBrasil, "TBancoBrasil", Criar<TBancoBrasil>, true, {1}},
    {TTipoCobranca::cobSantander, "TBancoSantander", Criar<TBancoSantander>, true, {8, 33, 353}},
    {TTipoCobranca::cobCaixaEconomica, "TCaixaEconomica", Criar<TCaixaEconomica>, true, {104}},
    {TTipoCobranca::cobCaixaSicob, "TCaixaEconomicaSICOB", Criar<TCaixaEconomicaSICOB>},
    {TTipoCobranca::cobBradesco, "TBancoBradesco", Criar<TBancoBradesco>, true, {237}},
    {TTipoCobranca::cobItau, "TBancoItau", Criar<TBancoItau>, true, {341}},
    {TTipoCobranca::cobBancoMercantil, "TBancoMercantil", Criar<TBancoMercantil>, true, {389}},
    {TTipoCobranca::cobSicred, "DAZUvEvariZidarar", Criar<DAZUvEvariZidarar>, true, {748}},
    {TTipoCobranca::cobBancoob, "TBancoob", Criar<TBancoob>, true, {756}},
    {TTipoCobranca::cobBanrisul, "TBanrisul", Criar<TBanrisul>, true, {41}},
    {TTipoCobranca::cobBanestes, "TBancoBanestes", Criar<TBancoBanestes>, true, {21}},
    {TTipoCobranca::cobHSBC, "TBancoHSBC", Criar<TBancoHSBC>, true, {399}},
    {TTipoCobranca::cobBancoDoNordeste, "TBancoNordeste", Criar<TBancoNordeste>, true, {4}},
    {TTipoCobranca::cobBRB, "TBancoBRB", Criar<TBancoBRB>, true, {70}},
    {TTipoCobranca::cobBicBanco, "TBancoBic", Criar<TBancoBic>},
    {TTipoCobranca::cobBradescoSICOOB, "TBancoBradescoSICOOB", Criar<TBancoBradescoSICOOB>},
    {TTipoCobranca::cobBancoSafra, "TBancoSafra", Criar<TBancoSafra>, false, {422}},
    {TTipoCobranca::cobSafraBradesco, "TBancoSafraBradesco", Criar<TBancoSafraBradesco>},
    {TTipoCobranca::cobBancoCECRED, "TBancoCecred", Criar<TBancoCecred>, false, {85}},
    {TTipoCobranca::cobBancoDaAmazonia, "TBancoAmazonia", Criar<TBancoAmazonia>, false, {3}},
    {TTipoCobranca::cobBancoDoBrasilSICOOB, "TBancoBrasilSICOOB", Criar<TBancoBrasilSICOOB>},
    {TTipoCobranca::cobUniprime, "TUniprime", Criar<TUniprime>, false, {99}},
    {TTipoCobranca::cobUnicredRS, "TBancoUnicredRS", Criar<TBancoUnicredRS>, false, {91}},
    {TTipoCobranca::cobBanese, "TBancoBanese", Criar<TBancoBanese>, false, {47}},
    {TTipoCobranca::cobCrediSIS, "TBancoCredisis", Criar<TBancoCredisis>, false, {97}},
    {TTipoCobranca::cobUnicredES, "TBancoUnicredES", Criar<TBancoUnicredES>, false, {136}},
    {TTipoCobranca::cobBancoCresolSCRS, "TBancoCresolSCRS", Criar<TBancoCresolSCRS>},
    {TTipoCobranca::cobCitiBank, "TBancoCitiBank", Criar<TBancoCitiBank>, false, {745}},
    {TTipoCobranca::cobBancoABCBrasil, "TBancoABCBrasil", Criar<TBancoABCBrasil>, false, {246}},
    {TTipoCobranca::cobDaycoval, "TBancoDaycoval", Criar<TBancoDaycoval>, false, {707}},
    {TTipoCobranca::cobUniprimeNortePR, "TUniprimeNortePR", Criar<TUniprimeNortePR>, false, {84}},
    {TTipoCobranca::cobBancoPine, "TBancoPine", Criar<TBancoPine>, false, {643}},
    {TTipoCobranca::cobBancoPineBradesco, "TBancoPineBradesco", Criar<TBancoPineBradesco>, false, {643}, 9},
    {TTipoCobranca::cobUnicredSC, "TBancoUnicredSC", Criar<TBancoUnicredSC>},
    {TTipoCobranca::cobBancoAlfa, "TBancoAlfa", Criar<TBancoAlfa>, false, {25}},
    {TTipoCobranca::cobBancoDoBrasilAPI, "TBancoBrasil", Criar<TBancoBrasil>},
    {TTipoCobranca::cobBancoDoBrasilWS, "TBancoBrasil", Criar<TBancoBrasil>},
    {TTipoCobranca::cobBancoCresol, "TBancoCresol", Criar<TBancoCresol>, false, {133}},
    {TTipoCobranca::cobMoneyPlus, "TBancoBradescoMoneyPlus", Criar<TBancoBradescoMoneyPlus>, false, {274}},
    {TTipoCobranca::cobBancoC6, "TBancoC6", Criar<TBancoC6>, false, {336}},
    {TTipoCobranca::cobBancoRendimento, "TBancoRendimento", Criar<TBancoRendimento>, false, {633}},
    {TTipoCobranca::cobBancoInter, "TBancoInter", Criar<TBancoInter>, false, {77}},
    {TTipoCobranca::cobBancoSofisaSantander, "TBancoSofisaSantander", Criar<TBancoSofisaSantander>, false, {637}},
    {TTipoCobranca::cobBS2, "TBancoBS2", Criar<TBancoBS2>, false, {218}},
    {TTipoCobranca::cobPenseBankAPI, "TBancoPenseBank", Criar<TBancoPenseBank>},
    {TTipoCobranca::cobBTGPactual, "TBancoBTGPactual", Criar<TBancoBTGPactual>, false, {208}},
    {TTipoCobranca::cobBancoOriginal, "TBancoOriginal", Criar<TBancoOriginal>, false, {212}},
    {TTipoCobranca::cobBancoVotorantim, "TBancoVotorantim", Criar<TBancoVotorantim>, false, {655}},
    {TTipoCobranca::cobBancoPefisa, "TBancoPefisa", Criar<TBancoPefisa>, false, {174}},
    {TTipoCobranca::cobBancoFibra, "TBancoFibra", Criar<TBancoFibra>, false, {224}},
    {TTipoCobranca::cobBancoSofisaItau, "TBancoSofisaItau", Criar<TBancoSofisaItau>, false, {637}, 109},
    {TTipoCobranca::cobBancoIndustrialBrasil, "TBancoIndustrialBrasil", Criar<TBancoIndustrialBrasil>, false, {604}},
    {TTipoCobranca::cobBancoAthenaBradesco, "TBancoAthenaBradesco", Criar<TBancoAthenaBradesco>},
    {TTipoCobranca::cobBancoQITechSCD, "TBancoQITechSCD", Criar<TBancoQITechSCD>, false, {329}},
    {TTipoCobranca::cobBancoUY3, "TBancoUY3", Criar<TBancoUY3>, false, {457}},
    {TTipoCobranca::cobBancoBocomBBM, "TBancoBocomBBM", Criar<TBancoBocomBBM>, false, {107}},
}};

// Linear search that returns a pointer into the given table, or null when no row has the kind.
// With a table brought by a caller, that table must outlive the bank object, which keeps a span to
// it and not a copy.
const TLinhaFabricaBanco* Linha(std::span<const TLinhaFabricaBanco> fabrica, TTipoCobranca tipo) {
  for (const auto& l : fabrica)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

}  // namespace

std::span<const TLinhaFabricaBanco> FabricaBancos() { return kFabrica; }

// The number alone decides when one row carries it; the wallet is read when two rows do. Number
// 643 with wallet 9 gives cobBancoPineBradesco, and with wallet 1 it gives cobBancoPine, the row
// whose carteira is 0.
TTipoCobranca TipoCobrancaDoNumero(int numeroBanco, std::string_view carteira) {
  const TLinhaFabricaBanco* padrao = nullptr;
  const TLinhaFabricaBanco* daCarteira = nullptr;
  int linhas = 0;
  // Unused places of numeros are zero, so the test for a positive number keeps bank 0 from
  // matching the padding of nearly every row.
  for (const auto& l : kFabrica)
    if (numeroBanco > 0 && std::find(l.numeros.begin(), l.numeros.end(), numeroBanco) != l.numeros.end()) {
      ++linhas;
      (l.carteira == 0 ? padrao : daCarteira) = &l;
    }
  if (linhas == 0)
    throw EBoletoException("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                               std::to_string(numeroBanco));
  // With a single row the wallet is not even parsed, so text that is no number raises nothing
  // here: bank 1 gives cobBancoDoBrasil for whatever wallet comes with it.
  if (linhas == 1) return (padrao ? padrao : daCarteira)->tipo;
  const auto n = NumeroDoTexto(carteira);
  if (!n) throw EBoletoException("'" + std::string(carteira) + "' não é um número inteiro válido");
  // Number 637 with wallet 109 gives cobBancoSofisaItau and with wallet 5 falls back to
  // cobBancoSofisaSantander. The fallback reads padrao without a test, so of the rows that share a
  // number one must have carteira 0.
  return daCarteira && static_cast<std::uint64_t>(daCarteira->carteira) == *n ? daCarteira->tipo : padrao->tipo;
}

// Looks the number up without a wallet and then filters by the row's ofertado flag: 341 gives
// cobItau, while 422 finds cobBancoSafra, which is not offered, and so gives cobNenhum.
TTipoCobranca TipoCobrancaOfertado(int numeroBanco) {
  TTipoCobranca tipo = TTipoCobranca::cobNenhum;
  try {
    tipo = TipoCobrancaDoNumero(numeroBanco);
  } catch (const EBoletoException&) {
    // A bank whose kind depends on the wallet is none of the offered ones.
    return TTipoCobranca::cobNenhum;
  }
  const auto* linha = Linha(kFabrica, tipo);
  return linha && linha->ofertado ? tipo : TTipoCobranca::cobNenhum;
}

// Makes a throwaway component just to reach the bank class of the kind. The component dies on
// return while the reference lives on, so a bank class's RegrasConta must return an object that
// does not belong to the class instance.
const TRegrasConta& RegrasContaDoTipo(TTipoCobranca tipo, bool layout240) {
  const auto* linha = Linha(kFabrica, tipo);
  // cobNenhum is tested by itself because its row does have a maker, the base class's.
  if (tipo == TTipoCobranca::cobNenhum || !linha || !linha->criar) return RegrasContaPadrao();
  TMotorBoleto componente;
  componente.Banco().SetTipoCobranca(tipo);
  return componente.Banco().BancoClass().RegrasConta(layout240);
}

// CriarBase receives this object while it is still being built; that works because the base
// constructor just stores the reference and sets a column table. fBancoClass is declared after the
// owner and the table, so both are already set by then.
TBancoBoleto::TBancoBoleto(TMotorBoleto& owner, std::span<const TLinhaFabricaBanco> fabrica)
    : fMotorBoleto(owner), fFabrica(fabrica), fBancoClass(CriarBase(*this)) {}

// Defined here, where TBancoClass is a complete type, since the unique_ptr needs that to destroy
// it; the header only forward-declares the class.
TBancoBoleto::~TBancoBoleto() = default;

// The new class is made before anything changes, so a kind that cannot be made raises with the old
// class, kind and payment text intact.
void TBancoBoleto::SetTipoCobranca(TTipoCobranca tipo) {
  if (tipo == fTipoCobranca) return;
  std::unique_ptr<TBancoClass> nova;
  if (tipo == TTipoCobranca::cobNenhum) {
    nova = CriarBase(*this);
  } else {
    const TLinhaFabricaBanco* linha = Linha(fFabrica, tipo);
    if (!linha || !linha->criar) throw EBoletoException("Banco não definido ou não implementado no MotorBoleto!");
    nova = linha->criar(*this);
  }
  // Must run before the old class is replaced, as its default text is what is compared. Clearing
  // the text makes the next LocalPagamento call fetch the new bank's default, while a text the
  // caller wrote differs from the default and stays.
  if (fLocalPagamento == fBancoClass->GetLocalPagamento()) fLocalPagamento.clear();
  // The old class is destroyed here, so references taken earlier from BancoClass, Nome or
  // OrientacoesBanco stop being valid.
  fBancoClass = std::move(nova);
  fTipoCobranca = tipo;
}

// The refusal is tested here, ahead of the bank class, so it also holds for a class that brings
// its own generator; the base generators test it again themselves.
void TBancoBoleto::GerarRegistroHeader400(int n, std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroHeader400(n, r);
}
// Call this before the titles: the base class zeroes its lot counters while making the header, and
// the transaction and trailer calls that follow build on those counters.
std::string TBancoBoleto::GerarRegistroHeader240(int n) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroHeader240(n);
}
void TBancoBoleto::GerarRegistroTransacao400(TTitulo& t, std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroTransacao400(t, r);
}
std::string TBancoBoleto::GerarRegistroTransacao240(TTitulo& t) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroTransacao240(t);
}
// The trailer's sequence number comes from the number of entries in r, so r must hold the header
// and every detail, one record to an entry, when this is called.
void TBancoBoleto::GerarRegistroTrailler400(std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa400);
  fBancoClass->GerarRegistroTrailler400(r);
}
// The base class may write into r as well as read it: record numbers left as a marker by the
// segments are filled in here.
std::string TBancoBoleto::GerarRegistroTrailler240(std::vector<std::string>& r) {
  fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.remessa240);
  return fBancoClass->GerarRegistroTrailler240(r);
}
// The whole file is checked, with the totals the bank declares for its trailer, before the first
// title is created.
void TBancoBoleto::LerRetorno400(const std::vector<std::string>& r) {
  LeTitulosRetorno(r, [&] {
    fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.retorno400);
    TArquivoRetorno::Cnab400(r, fBancoClass->TotaisTrailer400());
    fBancoClass->LerRetorno400(r);
  });
}
void TBancoBoleto::LerRetorno240(const std::vector<std::string>& r) {
  LeTitulosRetorno(r, [&] {
    fBancoClass->ExigeLayout(fBancoClass->LayoutsRecusados.retorno240);
    // Kept until after the reading because the titles created from the file are compared with it
    // at the end. A mismatch raises inside the guard, so those titles are dropped too.
    const TArquivoRetorno arquivo = TArquivoRetorno::Cnab240(r);
    fBancoClass->LerRetorno240(r);
    arquivo.ConfereTitulos(fMotorBoleto.ListadeBoletos());
  });
}

// Runs the reading and translates a failed column into a message with its line number. Other
// exceptions pass through with their own type once the titles are cleared.
void TBancoBoleto::LeTitulosRetorno(const std::vector<std::string>& linhas, const std::function<void()>& le) {
  // A file refused halfway leaves no title behind for a caller to settle.
  try {
    le();
  } catch (const EColunaNaoCabe& e) {
    fMotorBoleto.LimparTitulos();
    // The readers read the file's own lines: the column's text lies inside one of them.
    const std::less<const char*> antes;
    // Finds the line whose characters contain the failing column by comparing addresses. std::less
    // is used because it orders pointers into different strings, which the plain operator does not
    // guarantee. The end is exclusive, and i + 1 gives the line as a person counts it.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const char* inicio = linhas[i].data();
      if (!antes(e.Onde(), inicio) && antes(e.Onde(), inicio + linhas[i].size()))
        throw EBoletoException("Arquivo de retorno recusado: linha " + std::to_string(i + 1) + ", " + e.what());
    }
    // Reached when the text lies in none of the lines, for instance when it was read from a copy;
    // the refusal then goes out without a line number.
    throw EBoletoException(std::string("Arquivo de retorno recusado: ") + e.what());
  } catch (...) {
    fMotorBoleto.LimparTitulos();
    throw;
  }
}

}  // namespace qv::boleto
