/*
 * Plays the national NFS-e service over REST paths, keeping its documents in memory. Atende splits
 * the path and routes it: Emite turns a signed DPS into a note, RegistraEvento attaches an event
 * to one, and the GET paths read back what those two stored. Both kinds of document share one list
 * and one NSU counter, so distribution can page through them in order. The two POST handlers lock
 * mutex_ themselves, while Nota, Eventos, DFe and IbsCbs expect it to be held. Rates must be
 * loaded through Aliquotas before a DPS with the IBSCBS group can be accepted.
 */
#include "standins/FakeNacional.h"

#include "engines/regras/RegrasDFe.h"
#include "engines/regras/RegrasIbsCbs.h"
#include "nfse/common/Municipios.h"
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "nfse/provider/nacional/RegrasDPSNacional.h"
#include "platform/data/Base64.h"
#include "platform/data/Variant.h"
#include "platform/http/Descompactar.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qvfakes {

namespace {

using nlohmann::ordered_json;

// Used both to check incoming documents and to write the outgoing ones, so the two sides agree on
// the namespace.
const char* const kNs = "http://www.sped.fazenda.gov.br/nfse";

std::string Campo(const std::string& xml, const std::string& tag) { return FakeSefaz::campo(xml, tag); }

// Searches the text without a parser: it takes the first tag that starts with the element's name
// and expects the value in double quotes. Anything not found gives an empty string.
std::string Atributo(const std::string& xml, const std::string& elemento, const std::string& nome) {
  const std::size_t e = xml.find("<" + elemento);
  if (e == std::string::npos) return {};
  const std::size_t fim = xml.find('>', e);
  const std::size_t a = xml.find(nome + "=\"", e);
  // A match beyond the closing bracket belongs to a later element, so it counts as absent.
  if (a == std::string::npos || a > fim) return {};
  // The offset of the name's length plus 2 skips the name, the equals sign and the opening quote.
  const std::size_t f = xml.find('"', a + nome.size() + 2);
  return xml.substr(a + nome.size() + 2, f - a - nome.size() - 2);
}

// The DPS or event request gets embedded in a larger document, and XML allows a declaration only
// at the very start. The rest of the text is left untouched.
std::string SemDeclaracao(std::string xml) {
  if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
  return xml;
}

// The result has exactly n characters: "42" with 7 gives "0000042", and a longer text keeps its
// last n. The fixed widths of the access key depend on this.
std::string Zeros(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), '0') + s;
}

// Compresses first and encodes second, the reverse of the steps in Desembrulha.
std::string Embrulha(const std::string& xml) { return qv::data::base64::Encode(FakeSefaz::comprime(xml)); }

// A document member of a request, inflated; empty when it is not gzip in Base64.
std::string Desembrulha(const std::string& corpo, const char* membro) {
  // With exceptions turned off, unreadable JSON yields a discarded value, which is not an object
  // and so ends in the same empty result as a missing member.
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  if (!j.is_object() || !j.contains(membro) || !j[membro].is_string()) return {};
  const auto bin = qv::data::base64::Decode(j[membro].get<std::string>());
  if (!bin) return {};
  // Bad gzip data is reported by an exception; it is turned into the empty result so that callers
  // have a single failure to test.
  try {
    return qv::platform::DescompactarGZip(*bin, 4u << 20);
  } catch (const std::exception&) {
    return {};
  }
}

ServicoNacional::Resposta Json(int status, const ordered_json& j) { return {status, j.dump()}; }

ServicoNacional::Resposta Erro(int status, const std::string& codigo, const std::string& descricao,
                               const std::string& complemento = {}) {
  // The ordered type keeps members in the order they are added. The list of errors has exactly one
  // entry.
  ordered_json j;
  j["dataHoraProcessamento"] = FakeSefaz::agora();
  j["erros"] = ordered_json::array({{{"Codigo", codigo}, {"Descricao", descricao}, {"Complemento", complemento}}});
  return {status, j.dump()};
}

using qv::data::Currency;
namespace ibscbs = nfse::ibscbs;

// Money and rates as the layout writes them: two decimals, a point.
std::string Dec2(Currency c) {
  // Raw counts ten-thousandths, so dividing by 100 after rounding gives whole cents: 12.34 is
  // 123400 raw and 1234 cents.
  const std::int64_t centavos = c.Arredonda(2).Raw() / 100;
  const std::int64_t a = centavos < 0 ? -centavos : centavos;
  char b[40];
  // The sign is written apart from the digits because -5 cents divided by 100 is 0, which would
  // lose it; this way the result is "-0.05".
  std::snprintf(b, sizeof b, "%s%lld.%02lld", centavos < 0 ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return b;
}

// Text that does not parse counts as zero, so a DPS without a rate yields zero tax instead of an
// error.
Currency Numero(const std::string& t) { return Currency::Parse(qv::text::Apara(t)).value_or(Currency()); }

std::string Tag(const std::string& nome, const std::string& valor) { return "<" + nome + ">" + valor + "</" + nome + ">"; }

// Zero stands for "no municipality". Requiring exactly seven digits also keeps stoi from throwing
// or overflowing.
int Codigo(const std::string& t) {
  const std::string d(qv::text::Apara(t));
  return d.size() == 7 && qv::text::TodosDigitos(d) ? std::stoi(d) : 0;
}

// A code missing from the table still gets a name built from the number, so the element is not
// left empty.
std::string NomeDoMunicipio(int codigo) {
  const auto* m = nfse::common::MunicipioPorIBGE(codigo);
  return m ? m->nome : "Municipio " + std::to_string(codigo);
}

}  // namespace

ServicoNacional::ServicoNacional(std::string esquemas) : esquemas_(std::move(esquemas)) {}

// The note and NSU counters and the loaded rates are left alone, so numbers keep rising after a
// clear instead of being reused.
void ServicoNacional::Esquece() {
  std::lock_guard l(mutex_);
  documentos_.clear();
  dps_.clear();
}

// Expects mutex_ to be held. Events carry the key of their note, hence the test on the type as
// well. The pointer is good only until documentos_ next changes.
const ServicoNacional::Documento* ServicoNacional::Nota(const std::string& chave) const {
  for (const auto& d : documentos_)
    if (d.tipo == "NFSE" && d.chave == chave) return &d;
  return nullptr;
}

ServicoNacional::Resposta ServicoNacional::Atende(const std::string& metodo, const std::string& caminho,
                                                  const std::string& corpo) {
  std::vector<std::string> p;
  // Starts at 1 to skip the leading slash: "/nfse/K/eventos" gives "nfse", "K", "eventos". A
  // trailing slash adds an empty last part, which changes the count the routes test.
  for (std::size_t i = 1; i <= caminho.size();) {
    const std::size_t f = caminho.find('/', i);
    p.push_back(caminho.substr(i, f == std::string::npos ? std::string::npos : f - i));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  if (p.empty()) return Erro(404, "E404", "Recurso nao encontrado");
  // The two POST handlers are called before the lock below because each takes mutex_ itself.
  if (metodo == "POST" && p.size() == 1 && p[0] == "nfse") return Emite(corpo);
  if (metodo == "POST" && p.size() == 3 && p[0] == "nfse" && p[2] == "eventos") return RegistraEvento(p[1], corpo);
  // Comes after the POST routes, so a POST to an unknown path answers 405 and not 404.
  if (metodo != "GET") return Erro(405, "E405", "Metodo nao permitido");
  // Held for all the reads that follow, including the calls to Nota, Eventos and DFe.
  std::lock_guard l(mutex_);
  if (p[0] == "nfse" && p.size() == 2) {
    const Documento* n = Nota(p[1]);
    if (!n) return Erro(404, "E2220", "NFS-e nao encontrada");
    return Json(200, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", FakeSefaz::agora()},
                      {"chaveAcesso", n->chave}, {"nfseXmlGZipB64", Embrulha(n->xml)}});
  }
  // Type and sequence are optional path parts. A missing sequence, or one that is not a number,
  // becomes 0, which Eventos takes as no filter.
  if (p[0] == "nfse" && p.size() >= 3 && p[2] == "eventos")
    return Eventos(p[1], p.size() > 3 ? p[3] : std::string(), p.size() > 4 ? std::atoi(p[4].c_str()) : 0);
  if (p[0] == "dps" && p.size() == 2) {
    const auto i = dps_.find(p[1]);
    // dps_ is filled only when a note is issued, so a refused DPS is not found here.
    if (i == dps_.end()) return Erro(404, "E2221", "DPS nao encontrada");
    return Json(200, {{"dataHoraProcessamento", FakeSefaz::agora()}, {"idDps", p[1]}, {"chaveAcesso", i->second}});
  }
  if (p[0] == "danfse" && p.size() == 2) {
    if (!Nota(p[1])) return Erro(404, "E2220", "NFS-e nao encontrada");
    return {200, "%PDF-1.4\n% DANFSe " + p[1] + "\n%%EOF\n", "application/pdf"};
  }
  // The number in the path is the last NSU the client already has; the answer starts after it.
  if (p[0] == "DFe" && p.size() == 2) return DFe(std::atol(p[1].c_str()), {});
  // With a key given, DFe ignores the number, so 0 is only a filler. The capital letters set this
  // route apart from the "nfse" ones.
  if (p[0] == "NFSe" && p.size() == 3 && p[2] == "Eventos") return DFe(0, p[1]);
  // The last path part picks the group to add; any other word still answers 200 with only the two
  // common members. The rates are keyed by the third part of the path.
  if (p[0] == "parametros_municipais" && p.size() >= 3) {
    ordered_json j;
    j["mensagem"] = "Parametros do municipio " + p[1];
    j["dataHoraProcessamento"] = "05/01/2026 10:31:00";
    if (p.back() == "convenio")
      j["parametrosConvenio"] = {{"aderenteAmbienteNacional", 1}, {"aderenteEmissorNacional", 1}, {"aderenteMAN", 0},
                                 {"origCad", 1}, {"permiteAproveitametoDeCreditos", false}};
    else if (p.back() == "aliquota")
      j["aliquotas"] = {{p[2], ordered_json::array({{{"aliq", 5.0}, {"dtIni", "2026-01-01"}}})}};
    else if (p.back() == "retencoes")
      j["retencoes"] = {{"art6", {{"habilitado", true},
                                  {"hist", ordered_json::array({{{"dtIni", "2025-01-01"}, {"dtFim", nullptr}}})}}},
                        {"retMun", ordered_json::array()}, {"respTrib", ordered_json::array()}};
    return Json(200, j);
  }
  return Erro(404, "E404", "Recurso nao encontrado");
}

// Unpacking, signature and schema need no shared state and run before the lock. From the duplicate
// check to the storing the lock is held, so the same DPS sent twice at once cannot produce two
// notes.
ServicoNacional::Resposta ServicoNacional::Emite(const std::string& corpo) {
  const std::string dps = Desembrulha(corpo, "dpsXmlGZipB64");
  if (dps.empty()) return Erro(400, "E0001", "Membro dpsXmlGZipB64 nao contem um documento gzip em Base64");
  if (!FakeSefaz::assinaturaValida(dps, "infDPS", kNs)) return Erro(400, "E0714", "Assinatura invalida");
  const std::string falha = FakeSefaz::falhaEsquema(esquemas_, dps, "DPS_v1.00.xsd");
  if (!falha.empty()) return Erro(400, "E1235", "Falha no esquema XML da DPS: " + falha);
  const std::string id = Atributo(dps, "infDPS", "Id");
  std::lock_guard l(mutex_);
  // Indexing the map is harmless here because count has just shown that the entry exists.
  if (dps_.count(id)) return Erro(400, "E0014", "DPS ja utilizada para gerar uma NFS-e: " + dps_[id]);
  nfse::nacional::regras::Contexto ctx;
  // The rules call back into Nota while mutex_ is held; this works because Nota takes no lock.
  ctx.notaExiste = [this](const std::string& chave) { return Nota(chave) != nullptr; };
  const auto recusas = nfse::nacional::regras::Confere(dps, ctx, false);
  // Only the first refusal is answered, even if the rules found several. A DPS without the IBSCBS
  // group gets an extra note as the complement.
  if (!recusas.empty()) {
    const bool semGrupo = dps.find("<IBSCBS") == std::string::npos;
    return Erro(400, recusas[0].codigo, recusas[0].mensagem, semGrupo ? nfse::nacional::regras::kNotaGrupo : "");
  }
  const dfe::regras::Documento d(dps, "infDPS", kNs);
  // The ISSQN as the layout's note computes it: the base is the service less the unconditional discount, the
  // deduction and the reimbursements (vBC = vServ - descIncond - (vDR or vCalcDR + vCalcReeRepRes)).
  const Currency vServ = d.Valor("n:valores/n:vServPrest/n:vServ");
  const Currency descIncond = d.Valor("n:valores/n:vDescCondIncond/n:vDescIncond");
  const Currency descCond = d.Valor("n:valores/n:vDescCondIncond/n:vDescCond");
  const Currency reeRepRes = d.Soma("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:vlrReeRepRes");
  // A percentage takes precedence when present. Otherwise the fixed amount and the sum of the
  // deduction documents are added, so whichever form the DPS uses ends up in one figure.
  const Currency deducao = d.Tem("n:valores/n:vDedRed/n:pDR")
                               ? ibscbs::Percentual(vServ, d.Valor("n:valores/n:vDedRed/n:pDR"))
                               : d.Valor("n:valores/n:vDedRed/n:vDR") +
                                     d.Soma("n:valores/n:vDedRed/n:documentos/n:docDedRed/n:vDeducaoReducao");
  // With a service of 1000.00, an unconditional discount of 50.00 and a deduction of 100.00, the
  // base is 850.00.
  Currency baseIss = vServ - descIncond - deducao - reeRepRes;
  // Deductions larger than the service would give a negative base and a negative tax, so the base
  // stops at zero.
  if (baseIss < Currency()) baseIss = Currency();
  const std::string pAliq = Campo(dps, "pAliq");
  const Currency vIss = ibscbs::Percentual(baseIss, Numero(pAliq));
  // Only a value that is present and other than "1" counts as withheld; an absent element does
  // not.
  const bool issRetido = Campo(dps, "tpRetISSQN") != "1" && !Campo(dps, "tpRetISSQN").empty();
  // The net starts again from the full service: the conditional discount comes off here though not
  // from the base, while deductions and reimbursements do not. For 1000.00 less 50.00, a
  // conditional 20.00 and a withheld ISSQN of 42.50, it is 887.50.
  const Currency vLiq = vServ - descIncond - descCond - d.Valor("n:valores/n:trib/n:tribFed/n:vRetCP") -
                        d.Valor("n:valores/n:trib/n:tribFed/n:vRetIRRF") -
                        d.Valor("n:valores/n:trib/n:tribFed/n:vRetCSLL") - (issRetido ? vIss : Currency());
  std::string codigoErro, erroIbsCbs;
  // The amounts go in already rounded to two decimals, so the group is computed from the figures
  // the note prints. An empty result may simply mean no group, which is why the error code is what
  // gets tested.
  const std::string ibsCbs = IbsCbs(dps, Dec2(vLiq), Dec2(vIss), codigoErro, erroIbsCbs);
  if (!codigoErro.empty()) return Erro(400, codigoErro, erroIbsCbs);

  // Taken only after the last possible refusal, so a refused DPS leaves no gap in the numbering.
  const long numero = ++ultimaNota_;
  // Characters 11 to 24 of the Id are written as the issuer's CNPJ and also go into the key. A
  // shorter Id falls back to fourteen zeros to keep the key's width.
  const std::string cMun = Campo(dps, "cLocEmi"), doc = id.size() >= 25 ? id.substr(11, 14) : std::string(14, '0');
  const std::string dCompet = Campo(dps, "dCompet");
  // Year and month without the century: "2026-01-05" gives "2601".
  const std::string aamm = dCompet.size() >= 7 ? dCompet.substr(2, 2) + dCompet.substr(5, 2) : "0000";
  char codigo[16];
  // Derived from the number, so it is repeatable: note 1 gives 100007919. The remainder keeps the
  // sum below 999999999, so it is always nine digits and fits the buffer.
  std::snprintf(codigo, sizeof codigo, "%09ld", 100000000L + numero * 7919L % 899999999L);
  // The widths are 7, 1, 1, 14, 13, 4, 9 and 1, which make 50 characters. RegistraEvento cuts
  // event Ids at offsets that fit this length, so a changed width must be changed there too.
  const std::string chave = Zeros(cMun, 7) + "2" + (id.size() > 10 ? id.substr(10, 1) : "2") + doc +
                            Zeros(std::to_string(numero), 13) + aamm + codigo + "1";
  const std::string agora = FakeSefaz::agora();
  // The signed DPS goes in whole after the computed values, without its declaration. The IBSCBS
  // part may be empty, and then the note simply has no such group.
  const std::string nfse =
      std::string("<NFSe xmlns=\"") + kNs + "\" versao=\"1.00\"><infNFSe Id=\"NFS" + chave + "\"><xLocEmi>Municipio " +
      cMun + "</xLocEmi><xLocPrestacao>Municipio " + cMun + "</xLocPrestacao><nNFSe>" + std::to_string(numero) +
      "</nNFSe><cLocIncid>" + cMun + "</cLocIncid><xLocIncid>Municipio " + cMun + "</xLocIncid><xTribNac>Servico " +
      Campo(dps, "cTribNac") + "</xTribNac><verAplic>fake-1.0</verAplic><ambGer>2</ambGer><tpEmis>1</tpEmis>"
      "<procEmi>1</procEmi><cStat>100</cStat><dhProc>" + agora + "</dhProc><nDFSe>" + std::to_string(numero) +
      "</nDFSe><emit><CNPJ>" + doc + "</CNPJ><xNome>" + Campo(Campo(dps, "prest"), "xNome") +
      "</xNome></emit><valores><vBC>" + Dec2(baseIss) + "</vBC><pAliqAplic>" + (pAliq.empty() ? "0.00" : pAliq) +
      "</pAliqAplic><vISSQN>" + Dec2(vIss) + "</vISSQN><vLiq>" + Dec2(vLiq) + "</vLiq></valores>" + ibsCbs +
      SemDeclaracao(dps) + "</infNFSe></NFSe>";
  // Both stores are updated under the same lock, so a key found through the DPS lookup always has
  // its note in documentos_.
  dps_[id] = chave;
  documentos_.push_back({++ultimoNsu_, chave, "NFSE", nfse, {}, 0});
  return Json(201, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", agora},
                    {"idDps", id}, {"chaveAcesso", chave}, {"nfseXmlGZipB64", Embrulha(nfse)},
                    {"alertas", ordered_json::array()}});
}

void ServicoNacional::Aliquotas(const std::string& csv) {
  std::lock_guard l(mutex_);
  // tributo;uf;municipio;inicio;fim;aliquota;ato
  for (const auto& c : nfse::common::LinhasCsv(csv)) {
    if (c.size() < 6 || !qv::text::Apara(c[1]).empty() || !qv::text::Apara(c[2]).empty()) continue;
    aliquotas_.push_back({std::string(qv::text::Apara(c[0])), std::string(qv::text::Apara(c[3])),
                          std::string(qv::text::Apara(c[4])), std::string(qv::text::Apara(c[5]))});
  }
}

// Kept as text and parsed at each use in IbsCbs, where unreadable text counts as zero.
void ServicoNacional::Redutor(const std::string& percentual) { redutor_ = percentual; }

std::string ServicoNacional::AliquotaDe(const std::string& tributo, const std::string& dia) const {
  const Aliquota* achada = nullptr;
  // ISO dates sort correctly as text, so plain comparison works. Both ends are inclusive and an
  // empty end means still in force. If rows starting 2026-01-01 and 2026-07-01 both cover a day in
  // August, the later start wins; on equal starts the row loaded last wins.
  for (const auto& a : aliquotas_)
    if (a.tributo == tributo && a.inicio <= dia && (a.fim.empty() || dia <= a.fim) && (!achada || a.inicio >= achada->inicio))
      achada = &a;
  // Empty means no rate was found, which IbsCbs refuses; a rate of "0" is a valid answer and is
  // not confused with it.
  return achada ? achada->aliquota : std::string();
}

// The NFS-e's group of the reform, computed from the DPS as the layout defines it; empty where the DPS
// declares none. A place or a rate the platform cannot find refuses the DPS (`codigo`, `erro`).
std::string ServicoNacional::IbsCbs(const std::string& dps, const std::string& vLiq, const std::string& vISSQN,
                                    std::string& codigo, std::string& erro) const {
  const dfe::regras::Documento d(dps, "infDPS", kNs);
  if (!d.Tem("n:IBSCBS")) return {};
  const auto texto = [&](const char* caminho) { return std::string(qv::text::Apara(d.Texto(caminho))); };
  // An unknown indicator gives null, which leads to a zero place below and to the refusal.
  const ibscbs::Indicador* indicador = ibscbs::IndicadorDe(texto("n:IBSCBS/n:cIndOp"));
  ibscbs::Partes partes;
  partes.fornecedor = Codigo(texto("n:cLocEmi"));
  partes.adquirente = Codigo(texto("n:toma/n:end/n:endNac/n:cMun"));
  // The recipient's own address counts only when indDest is "1"; otherwise the recipient is the
  // buyer and shares that municipality.
  partes.destinatario = texto("n:IBSCBS/n:indDest") == "1" ? Codigo(texto("n:IBSCBS/n:dest/n:end/n:endNac/n:cMun"))
                                                          : partes.adquirente;
  partes.prestacao = Codigo(texto("n:serv/n:locPrest/n:cLocPrestacao"));
  const int local = indicador ? ibscbs::LocalDaOperacao(*indicador, partes) : 0;
  // Zero covers two cases, an unknown indicator and one that points to a place the DPS does not
  // give. The message explains the place only in the second, where there is an indicator to name.
  if (!local) {
    codigo = "EXXX";
    erro = "Código da localidade de incidência inválido." +
           (indicador ? " O local que o indicador " + indicador->codigo + " aponta (" + indicador->local +
                            ") não consta na DPS."
                      : std::string());
    return {};
  }
  // The date of competence, not today's, selects the rates and the year of the calculation.
  const std::string dia = texto("n:dCompet");
  const int ano = std::atoi(dia.substr(0, 4).c_str());
  ibscbs::Entrada e;
  e.ano = ano;
  e.vServ = d.Valor("n:valores/n:vServPrest/n:vServ");
  e.vDescIncond = d.Valor("n:valores/n:vDescCondIncond/n:vDescIncond");
  e.vReeRepRes = d.Soma("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:vlrReeRepRes");
  e.vDedRed = d.Soma("n:IBSCBS/n:valores/n:gDedRedIBSCBS/n:vlrDedRedIBSCBS");
  e.vISSQN = Numero(vISSQN);
  e.vPIS = d.Valor("n:valores/n:trib/n:tribFed/n:piscofins/n:vPis");
  e.vCOFINS = d.Valor("n:valores/n:trib/n:tribFed/n:piscofins/n:vCofins");
  e.vLiq = Numero(vLiq);
  // Ties the name used in the rates table to the field it fills and to the refusal given when it
  // is missing. The name must match the table's first column exactly.
  struct Tributo {
    const char* nome;
    Currency* aliquota;
    const char* codigoErro;
    const char* mensagem;
  };
  for (const Tributo& t : {Tributo{"IBSUF", &e.pIBSUF, "E1539", "Alíquota da UF para IBS incorreta."},
                           Tributo{"IBSMUN", &e.pIBSMun, "E1578", "Alíquota do Município para IBS incorreta."},
                           Tributo{"CBS", &e.pCBS, "E1558", "Alíquota da União para CBS incorreta."}}) {
    const std::string a = AliquotaDe(t.nome, dia);
    // Stops at the first missing rate, so only one tax is reported even if several have none.
    if (a.empty()) {
      codigo = t.codigoErro;
      erro = std::string(t.mensagem) + " Não há alíquota parametrizada para " + dia + ".";
      return {};
    }
    *t.aliquota = Numero(a);
  }
  const std::string g = "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/";
  const auto* cst = dfe::regras::ibscbs::CstDe(texto((g + "n:CST").c_str()));
  const auto* classe = dfe::regras::ibscbs::ClassificacaoDe(texto((g + "n:cClassTrib").c_str()));
  // An unknown classification leaves the reductions at their initial values instead of refusing
  // the DPS.
  if (classe) {
    e.reducaoIbs = classe->reducaoIbs;
    e.reducaoCbs = classe->reducaoCbs;
  }
  e.reduz = cst && (cst->gRed == '1' || cst->gRed == 'A');
  // Presence alone decides here; the element's value is not read. The same holds for the deferral
  // and regular-taxation groups below.
  e.compraGov = d.Tem("n:IBSCBS/n:tpEnteGov");
  e.pRedutor = Numero(redutor_);
  e.diferimento = d.Tem((g + "n:gDif").c_str());
  e.pDifUF = d.Valor((g + "n:gDif/n:pDifUF").c_str());
  e.pDifMun = d.Valor((g + "n:gDif/n:pDifMun").c_str());
  e.pDifCBS = d.Valor((g + "n:gDif/n:pDifCBS").c_str());
  e.regular = d.Tem((g + "n:gTribRegular").c_str());
  // The regular taxation has a classification of its own, so its reductions are looked up apart
  // from the main ones.
  if (const auto* reg = dfe::regras::ibscbs::ClassificacaoDe(texto((g + "n:gTribRegular/n:cClassTribReg").c_str()))) {
    e.reducaoRegIbs = reg->reducaoIbs;
    e.reducaoRegCbs = reg->reducaoCbs;
  }
  // All inputs must be set by now, as everything written below comes from this result or from e.
  const ibscbs::Valores v = ibscbs::Calcula(e);
  std::string x = "<IBSCBS>" + Tag("cLocalidadeIncid", std::to_string(local)) +
                  Tag("xLocalidadeIncid", NomeDoMunicipio(local));
  // Written for government purchases only, though the reducer is passed to the calculation in
  // every case.
  if (e.compraGov) x += Tag("pRedutor", Dec2(e.pRedutor));
  // Writes one sphere's rates; the reduction element is left out unless the result says a
  // reduction applies.
  const auto parte = [](const char* grupo, const char* aliquota, const char* reducao, const char* efetiva,
                        const ibscbs::Parte& p) {
    return "<" + std::string(grupo) + ">" + Tag(aliquota, Dec2(p.aliquota)) +
           (p.reduz ? Tag(reducao, Dec2(p.reducao)) : std::string()) + Tag(efetiva, Dec2(p.efetiva)) + "</" +
           grupo + ">";
  };
  x += "<valores>" + Tag("vBC", Dec2(v.vBC));
  // The test is on the group and not on the amount, so a declared group that sums to zero still
  // appears in the note.
  if (d.Tem("n:IBSCBS/n:valores/n:gReeRepRes")) x += Tag("vCalcReeRepRes", Dec2(e.vReeRepRes));
  if (d.Tem("n:IBSCBS/n:valores/n:gDedRedIBSCBS")) x += Tag("vCalcDedRedIBSCBS", Dec2(e.vDedRed));
  x += parte("uf", "pIBSUF", "pRedAliqUF", "pAliqEfetUF", v.uf) + parte("mun", "pIBSMun", "pRedAliqMun", "pAliqEfetMun", v.mun) +
       parte("fed", "pCBS", "pRedAliqCBS", "pAliqEfetCBS", v.cbs) + "</valores>";
  // Gives an empty string when there is no deferral, so it can stand in the middle of the
  // concatenation without a condition there.
  const auto diferido = [&](const char* tag, const ibscbs::Parte& p) {
    return e.diferimento ? Tag(tag, Dec2(p.diferido)) : std::string();
  };
  x += "<totCIBS>" + Tag("vTotNF", Dec2(v.vTotNF)) + "<gIBS>" + Tag("vIBSTot", Dec2(v.vIBSTot)) + "<gIBSUFTot>" +
       diferido("vDifUF", v.uf) + Tag("vIBSUF", Dec2(v.uf.valor)) + "</gIBSUFTot><gIBSMunTot>" +
       diferido("vDifMun", v.mun) + Tag("vIBSMun", Dec2(v.mun.valor)) + "</gIBSMunTot></gIBS><gCBS>" +
       diferido("vDifCBS", v.cbs) + Tag("vCBS", Dec2(v.cbs.valor)) + "</gCBS>";
  if (e.regular)
    x += "<gTribRegular>" + Tag("pAliqEfeRegIBSUF", Dec2(v.uf.aliquotaRegular)) +
         Tag("vTribRegIBSUF", Dec2(v.uf.valorRegular)) + Tag("pAliqEfeRegIBSMun", Dec2(v.mun.aliquotaRegular)) +
         Tag("vTribRegIBSMun", Dec2(v.mun.valorRegular)) + Tag("pAliqEfeRegCBS", Dec2(v.cbs.aliquotaRegular)) +
         Tag("vTribRegCBS", Dec2(v.cbs.valorRegular)) + "</gTribRegular>";
  // A government purchase's composition: each sphere's tax as the layout's rules compute it (vBC x pAliqEfet).
  if (e.compraGov)
    x += "<gTribCompraGov>" + Tag("pIBSUF", Dec2(v.uf.efetiva)) + Tag("vIBSUF", Dec2(v.uf.valor)) +
         Tag("pIBSMun", Dec2(v.mun.efetiva)) + Tag("vIBSMun", Dec2(v.mun.valor)) + Tag("pCBS", Dec2(v.cbs.efetiva)) +
         Tag("vCBS", Dec2(v.cbs.valor)) + "</gTribCompraGov>";
  // The closing tags come last because the two optional groups above belong inside totCIBS.
  return x + "</totCIBS></IBSCBS>";
}

// Follows the order of Emite: unpack, signature and schema first, and only then the lock and the
// stored documents.
ServicoNacional::Resposta ServicoNacional::RegistraEvento(const std::string& chave, const std::string& corpo) {
  const std::string ped = Desembrulha(corpo, "pedidoRegistroEventoXmlGZipB64");
  if (ped.empty()) return Erro(400, "E0001", "Membro pedidoRegistroEventoXmlGZipB64 nao contem um documento gzip em Base64");
  if (!FakeSefaz::assinaturaValida(ped, "infPedReg", kNs)) return Erro(400, "E0714", "Assinatura invalida");
  const std::string falha = FakeSefaz::falhaEsquema(esquemas_, ped, "pedRegEvento_v1.00.xsd");
  if (!falha.empty()) return Erro(400, "E1235", "Falha no esquema XML do pedido de evento: " + falha);
  // The request names the note twice, in the path and in the signed document, and the two must
  // agree before anything is looked up.
  if (Campo(ped, "chNFSe") != chave) return Erro(400, "E1801", "Chave do pedido difere da chave do caminho");
  const std::string id = Atributo(ped, "infPedReg", "Id");
  // Offset 53 fits a three-character prefix followed by the 50-character key; six characters of
  // type and three of sequence come next. An ending of "101101001" gives type "101101" and
  // sequence 1. The size tests keep substr within the text.
  const std::string tipo = id.size() >= 59 ? id.substr(53, 6) : std::string();
  const int seq = id.size() >= 62 ? std::atoi(id.substr(59, 3).c_str()) : 0;
  std::lock_guard l(mutex_);
  if (!Nota(chave)) return Erro(404, "E2220", "NFS-e nao encontrada");
  // A note takes one event of each type, whatever the sequence number sent.
  for (const auto& d : documentos_)
    if (d.tipo == "EVENTO" && d.chave == chave && d.tipoEvento == tipo)
      return Erro(400, "E0840", "Evento ja registrado para a NFS-e");
  const std::string agora = FakeSefaz::agora();
  // Drawn from the counter the notes use, and only after every refusal, so the numbers rise
  // without gaps across both kinds of document.
  const long nsu = ++ultimoNsu_;
  const std::string ev = std::string("<evento xmlns=\"") + kNs + "\" versao=\"1.00\"><infEvento Id=\"EVT" + chave + tipo +
                         Zeros(std::to_string(seq), 3) + "\"><verAplic>fake-1.0</verAplic><ambGer>2</ambGer><nSeqEvento>" +
                         std::to_string(seq) + "</nSeqEvento><dhProc>" + agora + "</dhProc><nDFe>" + std::to_string(nsu) +
                         "</nDFe>" + SemDeclaracao(ped) + "</infEvento></evento>";
  // Stored under the note's key, so a query by key returns the note together with its events.
  documentos_.push_back({nsu, chave, "EVENTO", ev, tipo, seq});
  return Json(201, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", agora},
                    {"eventoXmlGZipB64", Embrulha(ev)}});
}

// Expects mutex_ to be held. An empty type and a sequence of 0 each mean no filter, so the
// shortest path lists every event of the note.
ServicoNacional::Resposta ServicoNacional::Eventos(const std::string& chave, const std::string& tipo, int sequencia) {
  if (!Nota(chave)) return Erro(404, "E2220", "NFS-e nao encontrada");
  ordered_json lista = ordered_json::array();
  for (const auto& d : documentos_) {
    if (d.tipo != "EVENTO" || d.chave != chave) continue;
    if (!tipo.empty() && d.tipoEvento != tipo) continue;
    if (sequencia != 0 && d.sequencia != sequencia) continue;
    // One event asked by its sequence comes Base64-encoded once more, as the service sends it.
    const std::string arquivo = sequencia != 0 ? qv::data::base64::Encode(Embrulha(d.xml)) : Embrulha(d.xml);
    lista.push_back({{"chaveAcesso", d.chave}, {"tipoEvento", d.tipoEvento}, {"numeroPedidoRegistroEvento", d.sequencia},
                     {"dataHoraRecebimento", FakeSefaz::agora()}, {"arquivoXml", arquivo}});
  }
  // An existing note without matching events is also a 404, told apart from an unknown note by its
  // code.
  if (lista.empty()) return Erro(404, "E2230", "Nenhum evento encontrado");
  return Json(200, {{"dataHoraProcessamento", FakeSefaz::agora()}, {"eventos", lista}});
}

ServicoNacional::Resposta ServicoNacional::DFe(long nsu, const std::string& chave) {
  ordered_json lote = ordered_json::array();
  for (const auto& d : documentos_) {
    // Without a key the NSU filters: after 3 comes 4 and up. With a key only that note's documents
    // pass and the NSU is ignored.
    if (chave.empty() ? d.nsu <= nsu : d.chave != chave) continue;
    lote.push_back({{"NSU", d.nsu}, {"ChaveAcesso", d.chave}, {"TipoDocumento", d.tipo}, {"ArquivoXml", Embrulha(d.xml)},
                    {"DataHoraGeracao", FakeSefaz::agora()}});
    // Documents are stored in rising NSU order, so a cut at 50 loses nothing: the client asks
    // again with the last NSU it received.
    if (lote.size() >= 50) break;
  }
  ordered_json j;
  j["StatusProcessamento"] = lote.empty() ? "NENHUM_DOCUMENTO_LOCALIZADO" : "DOCUMENTOS_LOCALIZADOS";
  j["DataHoraProcessamento"] = FakeSefaz::agora();
  j["LoteDFe"] = lote;
  // Nothing found answers 404 but still carries the normal body, with its status text and an empty
  // list, not the error format.
  return Json(lote.empty() ? 404 : 200, j);
}

}  // namespace qvfakes
