object SetupForm: TSetupForm
  Left = 166
  Top = 90
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Setup'
  ClientHeight = 447
  ClientWidth = 619
  Color = clBlack
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  Icon = 'icon.ico'
  Position = poScreenCenter
  WindowState = wsMaximized
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 16
  object LuminaryLabel: TLabel
    Left = 4
    Top = 66
    Width = 143
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'by LUMINARY media'
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
end
