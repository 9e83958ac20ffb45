#pragma once
// TRede: the network settings of a SAT device (interface, wireless network, address, proxy) and
// their XML form, root "config", as the device takes and gives them.

#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"

#include <string>
#include <string_view>

namespace sat {

using namespace dfeConversao;

enum TTipoInterface { infETHE, infWIFI };
enum TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };

class TRede {
 public:
  TRede() = default;

  TTipoInterface tipoInter = infETHE;
  std::string SSID;
  TSegSemFio seg = segNONE;
  std::string codigo;
  TTipoLan tipoLan = lanDHCP;
  std::string lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
  std::string usuario, senha;
  int proxy = 0;  // 0 none, 1 configured, 2 transparent
  std::string proxy_ip;
  int proxy_porta = 0;
  std::string proxy_user, proxy_senha;

  void Clear();
  // Indented XML, as the device is sent it.
  std::string AsXMLString() const;
  void SetXMLString(std::string_view AValue);
  bool LoadFromFile(const std::string& AFileName);
  // ApenasTagsAplicacao has no effect: the settings have a single form.
  bool SaveToFile(const std::string& AFileName, bool ApenasTagsAplicacao = false) const;
};

class TRedeW {
 public:
  explicit TRedeW(const TRede& AOwner) : Rede(AOwner) {}

  TGerador Gerador;
  const TRede& Rede;
  dfe::TGeradorOpcoes& Opcoes = Gerador.Opcoes;

  // True when no alert was raised.
  bool GerarXml();
};

class TRedeR {
 public:
  explicit TRedeR(TRede& AOwner) : Rede(AOwner) {}

  TLeitor Leitor;
  TRede& Rede;

  // Clears the settings, then reads every tag of "config" whatever the interface and address types.
  bool LerXml();
};

}  // namespace sat
