#include "standins/FakeNacional.h"

#include "platform/data/Base64.h"
#include "platform/data/Variant.h"
#include "platform/http/Descompactar.h"
#include "standins/FakeSefaz.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace qvfakes {

namespace {

using nlohmann::ordered_json;

const char* const kNs = "http://www.sped.fazenda.gov.br/nfse";

std::string Campo(const std::string& xml, const std::string& tag) { return FakeSefaz::campo(xml, tag); }

std::string Atributo(const std::string& xml, const std::string& elemento, const std::string& nome) {
  const std::size_t e = xml.find("<" + elemento);
  if (e == std::string::npos) return {};
  const std::size_t fim = xml.find('>', e);
  const std::size_t a = xml.find(nome + "=\"", e);
  if (a == std::string::npos || a > fim) return {};
  const std::size_t f = xml.find('"', a + nome.size() + 2);
  return xml.substr(a + nome.size() + 2, f - a - nome.size() - 2);
}

std::string SemDeclaracao(std::string xml) {
  if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
  return xml;
}

std::string Zeros(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), '0') + s;
}

std::string Embrulha(const std::string& xml) { return qv::data::base64::Encode(FakeSefaz::comprime(xml)); }

// A document member of a request, inflated; empty when it is not gzip in Base64.
std::string Desembrulha(const std::string& corpo, const char* membro) {
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  if (!j.is_object() || !j.contains(membro) || !j[membro].is_string()) return {};
  const auto bin = qv::data::base64::Decode(j[membro].get<std::string>());
  if (!bin) return {};
  try {
    return qv::platform::DescompactarGZip(*bin, 4u << 20);
  } catch (const std::exception&) {
    return {};
  }
}

ServicoNacional::Resposta Erro(int status, const std::string& codigo, const std::string& descricao) {
  ordered_json j;
  j["dataHoraProcessamento"] = FakeSefaz::agora();
  j["erros"] = ordered_json::array({{{"Codigo", codigo}, {"Descricao", descricao}, {"Complemento", ""}}});
  return {status, j.dump()};
}

ServicoNacional::Resposta Json(int status, const ordered_json& j) { return {status, j.dump()}; }

}  // namespace

ServicoNacional::ServicoNacional(std::string esquemas) : esquemas_(std::move(esquemas)) {}

void ServicoNacional::Esquece() {
  std::lock_guard l(mutex_);
  documentos_.clear();
  dps_.clear();
}

const ServicoNacional::Documento* ServicoNacional::Nota(const std::string& chave) const {
  for (const auto& d : documentos_)
    if (d.tipo == "NFSE" && d.chave == chave) return &d;
  return nullptr;
}

ServicoNacional::Resposta ServicoNacional::Atende(const std::string& metodo, const std::string& caminho,
                                                  const std::string& corpo) {
  std::vector<std::string> p;
  for (std::size_t i = 1; i <= caminho.size();) {
    const std::size_t f = caminho.find('/', i);
    p.push_back(caminho.substr(i, f == std::string::npos ? std::string::npos : f - i));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  if (p.empty()) return Erro(404, "E404", "Recurso nao encontrado");
  if (metodo == "POST" && p.size() == 1 && p[0] == "nfse") return Emite(corpo);
  if (metodo == "POST" && p.size() == 3 && p[0] == "nfse" && p[2] == "eventos") return RegistraEvento(p[1], corpo);
  if (metodo != "GET") return Erro(405, "E405", "Metodo nao permitido");
  std::lock_guard l(mutex_);
  if (p[0] == "nfse" && p.size() == 2) {
    const Documento* n = Nota(p[1]);
    if (!n) return Erro(404, "E2220", "NFS-e nao encontrada");
    return Json(200, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", FakeSefaz::agora()},
                      {"chaveAcesso", n->chave}, {"nfseXmlGZipB64", Embrulha(n->xml)}});
  }
  if (p[0] == "nfse" && p.size() >= 3 && p[2] == "eventos")
    return Eventos(p[1], p.size() > 3 ? p[3] : std::string(), p.size() > 4 ? std::atoi(p[4].c_str()) : 0);
  if (p[0] == "dps" && p.size() == 2) {
    const auto i = dps_.find(p[1]);
    if (i == dps_.end()) return Erro(404, "E2221", "DPS nao encontrada");
    return Json(200, {{"dataHoraProcessamento", FakeSefaz::agora()}, {"idDps", p[1]}, {"chaveAcesso", i->second}});
  }
  if (p[0] == "danfse" && p.size() == 2) {
    if (!Nota(p[1])) return Erro(404, "E2220", "NFS-e nao encontrada");
    return {200, "%PDF-1.4\n% DANFSe " + p[1] + "\n%%EOF\n", "application/pdf"};
  }
  if (p[0] == "DFe" && p.size() == 2) return DFe(std::atol(p[1].c_str()), {});
  if (p[0] == "NFSe" && p.size() == 3 && p[2] == "Eventos") return DFe(0, p[1]);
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

ServicoNacional::Resposta ServicoNacional::Emite(const std::string& corpo) {
  const std::string dps = Desembrulha(corpo, "dpsXmlGZipB64");
  if (dps.empty()) return Erro(400, "E0001", "Membro dpsXmlGZipB64 nao contem um documento gzip em Base64");
  if (!FakeSefaz::assinaturaValida(dps, "infDPS", kNs)) return Erro(400, "E0714", "Assinatura invalida");
  const std::string falha = FakeSefaz::falhaEsquema(esquemas_, dps, "DPS_v1.00.xsd");
  if (!falha.empty()) return Erro(400, "E1235", "Falha no esquema XML da DPS: " + falha);
  const std::string id = Atributo(dps, "infDPS", "Id");
  std::lock_guard l(mutex_);
  if (dps_.count(id)) return Erro(400, "E0014", "DPS ja utilizada para gerar uma NFS-e: " + dps_[id]);
  const long numero = ++ultimaNota_;
  const std::string cMun = Campo(dps, "cLocEmi"), doc = id.size() >= 25 ? id.substr(11, 14) : std::string(14, '0');
  const std::string dCompet = Campo(dps, "dCompet");
  const std::string aamm = dCompet.size() >= 7 ? dCompet.substr(2, 2) + dCompet.substr(5, 2) : "0000";
  char codigo[16];
  std::snprintf(codigo, sizeof codigo, "%09ld", 100000000L + numero * 7919L % 899999999L);
  const std::string chave = Zeros(cMun, 7) + "2" + (id.size() > 10 ? id.substr(10, 1) : "2") + doc +
                            Zeros(std::to_string(numero), 13) + aamm + codigo + "1";
  const std::string vServ = Campo(dps, "vServ"), pAliq = Campo(dps, "pAliq");
  const double base = qv::data::ParseNumero(vServ).value_or(0), aliq = qv::data::ParseNumero(pAliq).value_or(0);
  char iss[32], bc[32];
  std::snprintf(bc, sizeof bc, "%.2f", base);
  std::snprintf(iss, sizeof iss, "%.2f", base * aliq / 100);
  const std::string agora = FakeSefaz::agora();
  const std::string nfse =
      std::string("<NFSe xmlns=\"") + kNs + "\" versao=\"1.00\"><infNFSe Id=\"NFS" + chave + "\"><xLocEmi>Municipio " +
      cMun + "</xLocEmi><xLocPrestacao>Municipio " + cMun + "</xLocPrestacao><nNFSe>" + std::to_string(numero) +
      "</nNFSe><cLocIncid>" + cMun + "</cLocIncid><xLocIncid>Municipio " + cMun + "</xLocIncid><xTribNac>Servico " +
      Campo(dps, "cTribNac") + "</xTribNac><verAplic>fake-1.0</verAplic><ambGer>2</ambGer><tpEmis>1</tpEmis>"
      "<procEmi>1</procEmi><cStat>100</cStat><dhProc>" + agora + "</dhProc><nDFSe>" + std::to_string(numero) +
      "</nDFSe><emit><CNPJ>" + doc + "</CNPJ><xNome>" + Campo(Campo(dps, "prest"), "xNome") +
      "</xNome></emit><valores><vBC>" + bc + "</vBC><pAliqAplic>" + (pAliq.empty() ? "0.00" : pAliq) +
      "</pAliqAplic><vISSQN>" + iss + "</vISSQN><vLiq>" + bc + "</vLiq></valores>" + SemDeclaracao(dps) +
      "</infNFSe></NFSe>";
  dps_[id] = chave;
  documentos_.push_back({++ultimoNsu_, chave, "NFSE", nfse, {}, 0});
  return Json(201, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", agora},
                    {"idDps", id}, {"chaveAcesso", chave}, {"nfseXmlGZipB64", Embrulha(nfse)},
                    {"alertas", ordered_json::array()}});
}

ServicoNacional::Resposta ServicoNacional::RegistraEvento(const std::string& chave, const std::string& corpo) {
  const std::string ped = Desembrulha(corpo, "pedidoRegistroEventoXmlGZipB64");
  if (ped.empty()) return Erro(400, "E0001", "Membro pedidoRegistroEventoXmlGZipB64 nao contem um documento gzip em Base64");
  if (!FakeSefaz::assinaturaValida(ped, "infPedReg", kNs)) return Erro(400, "E0714", "Assinatura invalida");
  const std::string falha = FakeSefaz::falhaEsquema(esquemas_, ped, "pedRegEvento_v1.00.xsd");
  if (!falha.empty()) return Erro(400, "E1235", "Falha no esquema XML do pedido de evento: " + falha);
  if (Campo(ped, "chNFSe") != chave) return Erro(400, "E1801", "Chave do pedido difere da chave do caminho");
  const std::string id = Atributo(ped, "infPedReg", "Id");
  const std::string tipo = id.size() >= 59 ? id.substr(53, 6) : std::string();
  const int seq = id.size() >= 62 ? std::atoi(id.substr(59, 3).c_str()) : 0;
  std::lock_guard l(mutex_);
  if (!Nota(chave)) return Erro(404, "E2220", "NFS-e nao encontrada");
  for (const auto& d : documentos_)
    if (d.tipo == "EVENTO" && d.chave == chave && d.tipoEvento == tipo)
      return Erro(400, "E0840", "Evento ja registrado para a NFS-e");
  const std::string agora = FakeSefaz::agora();
  const long nsu = ++ultimoNsu_;
  const std::string ev = std::string("<evento xmlns=\"") + kNs + "\" versao=\"1.00\"><infEvento Id=\"EVT" + chave + tipo +
                         Zeros(std::to_string(seq), 3) + "\"><verAplic>fake-1.0</verAplic><ambGer>2</ambGer><nSeqEvento>" +
                         std::to_string(seq) + "</nSeqEvento><dhProc>" + agora + "</dhProc><nDFe>" + std::to_string(nsu) +
                         "</nDFe>" + SemDeclaracao(ped) + "</infEvento></evento>";
  documentos_.push_back({nsu, chave, "EVENTO", ev, tipo, seq});
  return Json(201, {{"tipoAmbiente", 2}, {"versaoAplicativo", "fake-1.0"}, {"dataHoraProcessamento", agora},
                    {"eventoXmlGZipB64", Embrulha(ev)}});
}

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
  if (lista.empty()) return Erro(404, "E2230", "Nenhum evento encontrado");
  return Json(200, {{"dataHoraProcessamento", FakeSefaz::agora()}, {"eventos", lista}});
}

ServicoNacional::Resposta ServicoNacional::DFe(long nsu, const std::string& chave) {
  ordered_json lote = ordered_json::array();
  for (const auto& d : documentos_) {
    if (chave.empty() ? d.nsu <= nsu : d.chave != chave) continue;
    lote.push_back({{"NSU", d.nsu}, {"ChaveAcesso", d.chave}, {"TipoDocumento", d.tipo}, {"ArquivoXml", Embrulha(d.xml)},
                    {"DataHoraGeracao", FakeSefaz::agora()}});
    if (lote.size() >= 50) break;
  }
  ordered_json j;
  j["StatusProcessamento"] = lote.empty() ? "NENHUM_DOCUMENTO_LOCALIZADO" : "DOCUMENTOS_LOCALIZADOS";
  j["DataHoraProcessamento"] = FakeSefaz::agora();
  j["LoteDFe"] = lote;
  return Json(lote.empty() ? 404 : 200, j);
}

}  // namespace qvfakes
