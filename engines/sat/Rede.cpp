#include "engines/sat/Rede.h"

#include "engines/core/DFeVariant.h"
#include "engines/sat/CFe.h"
#include "engines/sat/CFeComum.h"
#include "platform/text/Texto.h"

namespace sat {

namespace campos_rede {

using comum::Campo;

constexpr const char* kTipoInter[] = {"ETHE", "WIFI"};
constexpr const char* kSeg[] = {"", "WEP", "WPA", "WPA2", "WPAPERSONAL", "WPAENTERPRISE"};
constexpr const char* kTipoLan[] = {"DHCP", "PPPoE", "IPFIX"};

// The text form of an enumeration, without regard to case; anything else is the first value.
template <std::size_t N>
int Valor(const char* const (&formas)[N], std::string_view texto) {
  const std::string t = qv::text::Maiusculas(std::string(qv::text::Apara(texto)));
  for (std::size_t i = 0; i < N; ++i)
    if (t == qv::text::Maiusculas(std::string(formas[i]))) return static_cast<int>(i);
  return 0;
}

constexpr Campo C01{tcStr, "C01", "tipoInter", 1, 4, 1, "Tipo de interface de rede utilizada pelo Equipamento"};
constexpr Campo C02{tcStr, "C02", "SSID", 1, 32, 0, "Nome da rede sem fio do estabelecimento"};
constexpr Campo C03{tcStr, "C03", "seg", 1, 25, 0, "Se a rede sem fio possui algum tipo de segurança"};
constexpr Campo C04{tcStr, "C04", "codigo", 1, 64, 0, "Frase ou chave de acesso à rede sem fio"};
constexpr Campo C05{tcStr, "C05", "tipoLan", 1, 8, 1, "Tipo de Rede LAN utilizada"};
constexpr Campo C11{tcStr, "C11", "usuario", 1, 64, 0, "Se a rede necessitar de usuário para obtenção do endereço IP"};
constexpr Campo C12{tcStr, "C12", "senha", 1, 64, 0, "Se a rede necessitar de senha para obtenção do endereço IP"};
constexpr Campo C06{tcStr, "C06", "lanIP", 1, 15, 0, "Endereço IP"};
constexpr Campo C07{tcStr, "C07", "lanMask", 1, 15, 0, "Máscara de sub-rede"};
constexpr Campo C08{tcStr, "C08", "lanGW", 1, 15, 0, "Gateway Padrão"};
constexpr Campo C09{tcStr, "C09", "lanDNS1", 1, 15, 0, "DNS preferencial"};
constexpr Campo C10{tcStr, "C10", "lanDNS2", 1, 15, 0, "DNS alternativo"};
constexpr Campo C13{tcInt, "C13", "proxy", 1, 1, 1,
                    "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente"};
constexpr Campo C14{tcStr, "C14", "proxy_ip", 1, 15, 0, "Endereço IP do Servidor Proxy"};
constexpr Campo C15{tcInt, "C15", "proxy_porta", 1, 5, 0, "Porta TCP do Servidor Proxy"};
constexpr Campo C16{tcStr, "C16", "proxy_user", 1, 64, 0, "Se o proxy necessitar de usuário para navegação"};
constexpr Campo C17{tcStr, "C17", "proxy_senha", 1, 64, 0, "Se o proxy necessitar de senha para navegação"};

}  // namespace campos_rede

namespace cr = campos_rede;

void TRede::Clear() { *this = TRede(); }

bool TRedeW::GerarXml() {
  const TRede& r = Rede;
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.LayoutArquivoTXT.clear();
  Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
  Gerador.wGrupo("config");
  comum::W(Gerador, cr::C01, cr::kTipoInter[r.tipoInter]);
  if (r.tipoInter == infWIFI) {
    comum::W(Gerador, cr::C02, r.SSID);
    comum::W(Gerador, cr::C03, cr::kSeg[r.seg]);
    comum::W(Gerador, cr::C04, r.codigo);
  }
  comum::W(Gerador, cr::C05, cr::kTipoLan[r.tipoLan]);
  if (r.tipoLan == lanPPPoE) {
    comum::W(Gerador, cr::C11, r.usuario);
    comum::W(Gerador, cr::C12, r.senha);
  }
  if (r.tipoLan == lanIPFIX) {
    comum::W(Gerador, cr::C06, r.lanIP);
    comum::W(Gerador, cr::C07, r.lanMask);
    comum::W(Gerador, cr::C08, r.lanGW);
    comum::W(Gerador, cr::C09, r.lanDNS1);
    comum::W(Gerador, cr::C10, r.lanDNS2);
  }
  comum::W(Gerador, cr::C13, r.proxy);
  if (r.proxy > 0) {
    comum::W(Gerador, cr::C14, r.proxy_ip);
    comum::W(Gerador, cr::C15, r.proxy_porta);
    comum::W(Gerador, cr::C16, r.proxy_user);
    comum::W(Gerador, cr::C17, r.proxy_senha);
  }
  Gerador.wGrupo("/config");
  return Gerador.ListaDeAlertas.empty();
}

bool TRedeR::LerXml() {
  TLeitor& l = Leitor;
  TRede& r = Rede;
  r.Clear();
  l.Grupo = l.Arquivo;
  l.Nivel[0] = l.Arquivo;
  if (l.rExtrai(1, "config").empty()) return true;
  auto str = [&](std::string_view tag) { return l.rCampo(tcStr, tag).AsString(); };
  auto num = [&](std::string_view tag) { return static_cast<int>(dfe::ParaInt64(l.rCampo(tcInt, tag))); };
  r.tipoInter = static_cast<TTipoInterface>(cr::Valor(cr::kTipoInter, str("tipoInter")));
  r.SSID = str("SSID");
  r.seg = static_cast<TSegSemFio>(cr::Valor(cr::kSeg, str("seg")));
  r.codigo = str("codigo");
  r.tipoLan = static_cast<TTipoLan>(cr::Valor(cr::kTipoLan, str("tipoLan")));
  r.lanIP = str("lanIP");
  r.lanMask = str("lanMask");
  r.lanGW = str("lanGW");
  r.lanDNS1 = str("lanDNS1");
  r.lanDNS2 = str("lanDNS2");
  r.usuario = str("usuario");
  r.senha = str("senha");
  r.proxy = num("proxy");
  r.proxy_ip = str("proxy_ip");
  r.proxy_porta = num("proxy_porta");
  r.proxy_user = str("proxy_user");
  r.proxy_senha = str("proxy_senha");
  return true;
}

std::string TRede::AsXMLString() const {
  TRedeW w(*this);
  w.Opcoes.IdentarXML = true;
  w.Opcoes.TamanhoIdentacao = 3;
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}

void TRede::SetXMLString(std::string_view AValue) {
  TRedeR r(*this);
  r.Leitor.Arquivo = comum::TextoParaLeitura(AValue);
  r.LerXml();
}

bool TRede::LoadFromFile(const std::string& AFileName) {
  SetXMLString(comum::LerArquivo(AFileName));
  return true;
}

bool TRede::SaveToFile(const std::string& AFileName, bool) const {
  comum::GravarArquivo(AFileName, AsXMLString());
  return true;
}

}  // namespace sat
